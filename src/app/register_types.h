#pragma once
namespace engine { class TypeRegistry; }

/// Registers every engine and game type, once per run; the game, tests and benchmarks call it.
void registerAllTypes(engine::TypeRegistry& registry);
