#include "wallet/register_wallet_types.h"

#include "platform/core/type_registry.h"
#include "wallet/coin_controller.h"
#include "wallet/coin_take_controller.h"
#include "wallet/collected_coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/item_shop_controller.h"

// The catalogues and stores of the wallet are static classes, not components; the counters and
// shop rows that show them register here.
void registerWalletTypes(engine::TypeRegistry& registry) {
    registry.add<CoinController>("CoinController");
    registry.add<CoinTakeController>("CoinTakeController");
    registry.add<CollectedCoinController>("CollectedCoinController");
    registry.add<DiamondController>("DiamondController");
    registry.add<ItemShopController>("ItemShopController");
}
