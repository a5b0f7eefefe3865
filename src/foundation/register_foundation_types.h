#pragma once
namespace engine {
class TypeRegistry;
}

/// The foundation's components and data assets, registered under their plain names.
void registerFoundationTypes(engine::TypeRegistry& registry);
