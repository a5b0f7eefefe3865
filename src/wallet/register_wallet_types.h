#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the wallet's components and data-asset types; called once from registerAllTypes.
void registerWalletTypes(engine::TypeRegistry& registry);
