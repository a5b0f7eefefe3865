#pragma once
namespace engine {
class TypeRegistry;
}

/// The components of the engine test screen (EngineDemo), under their plain names.
void registerDemoTypes(engine::TypeRegistry& registry);
