#pragma once
namespace engine {
class TypeRegistry;
}

/// The shop, offer and reward components, registered under their plain names.
void registerShopTypes(engine::TypeRegistry& registry);
