#pragma once
namespace engine {
class TypeRegistry;
}

/// Registers the components of the online mode.
void registerOnlineTypes(engine::TypeRegistry& registry);
