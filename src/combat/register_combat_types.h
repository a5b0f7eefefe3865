#pragma once
namespace engine {
class TypeRegistry;
}

/// The combat components, registered under their plain names.
void registerCombatTypes(engine::TypeRegistry& registry);
