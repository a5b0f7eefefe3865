#include "shop/register_shop_types.h"

#include "platform/core/type_registry.h"
#include "shop/coin_and_items_package.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/remove_ads_button_controller.h"
#include "shop/remove_ads_popup_controller.h"
#include "shop/shop_armor_item_controller.h"
#include "shop/shop_character_animation_image_controller.h"
#include "shop/shop_chest_controller.h"
#include "shop/shop_chest_item_controller.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_coin_first_buy_controller.h"
#include "shop/shop_coin_price_update.h"
#include "shop/shop_diamond_controller.h"
#include "shop/shop_diamond_item_controller.h"
#include "shop/shop_item_package_controller.h"
#include "shop/shop_package_interface.h"
#include "shop/video_reward_controller.h"
#include "shop/weapon_item_controller.h"
#include "shop/weapons_package.h"

// One line per component of the shop; keep them in name order.
void registerShopTypes(engine::TypeRegistry& registry) {
    registry.add<ShopCoinController>("ShopCoinController");
    registry.add<VideoRewardController>("VideoRewardController");
    registry.add<ShopPackageInterface>("ShopPackageInterface");
    registry.add<CoinAndItemsPackage>("CoinAndItemsPackage");
    registry.add<OpenChestPopupController>("OpenChestPopupController");
    registry.add<RemoveAdsButtonController>("RemoveAdsButtonController");
    registry.add<RemoveAdsPopupController>("RemoveAdsPopupController");
    registry.add<ShopChestItemController>("ShopChestItemController");
    registry.add<ShopCoinFirstBuyController>("ShopCoinFirstBuyController");
    registry.add<ShopCoinPriceUpdate>("ShopCoinPriceUpdate");
    registry.add<ShopDiamondItemController>("ShopDiamondItemController");
    registry.add<ShopItemPackageController>("ShopItemPackageController");
    registry.add<WeaponsPackage>("WeaponsPackage");
    registry.add<ShopDiamondController>("ShopDiamondController");
    registry.add<ShopChestController>("ShopChestController");
    registry.add<WeaponItemController>("WeaponItemController");
    registry.add<ShopArmorItemController>("ShopArmorItemController");
    registry.add<ShopCharacterAnimationImageController>("ShopCharacterAnimationImageController");
}
