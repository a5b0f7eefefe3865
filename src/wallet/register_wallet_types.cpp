#include "wallet/register_wallet_types.h"

#include "platform/core/type_registry.h"

// The catalogues and stores of the wallet are static classes, not components; the counters and
// shop rows that show them register here.
void registerWalletTypes(engine::TypeRegistry& registry) {
    (void)registry;
}
