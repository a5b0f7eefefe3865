#include "shop/register_shop_types.h"

#include "platform/core/type_registry.h"
#include "shop/shop_armor_item_controller.h"
#include "shop/shop_character_animation_image_controller.h"
#include "shop/shop_chest_controller.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_diamond_controller.h"
#include "shop/video_reward_controller.h"
#include "shop/weapon_item_controller.h"

// One line per component of the shop; keep them in name order.
void registerShopTypes(engine::TypeRegistry& registry) {
    registry.add<ShopCoinController>("ShopCoinController");
    registry.add<VideoRewardController>("VideoRewardController");
    registry.add<ShopDiamondController>("ShopDiamondController");
    registry.add<ShopChestController>("ShopChestController");
    registry.add<WeaponItemController>("WeaponItemController");
    registry.add<ShopArmorItemController>("ShopArmorItemController");
    registry.add<ShopCharacterAnimationImageController>("ShopCharacterAnimationImageController");
}
