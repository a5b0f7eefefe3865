#pragma once
namespace engine {
class TypeRegistry;
}

/// Registers the components of the game modes.
void registerModesTypes(engine::TypeRegistry& registry);
