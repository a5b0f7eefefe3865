#include "shop/register_shop_types.h"

#include "platform/core/type_registry.h"
#include "shop/buy_armor_notification_controller.h"
#include "shop/buy_armor_notification_show.h"
#include "shop/character_free_trial_controller.h"
#include "shop/duplicate_coin_notification_controller.h"
#include "shop/free_video_benefit_controller.h"
#include "shop/sale_notification_controller.h"
#include "shop/sale_popup_controller.h"
#include "shop/sale_popup_show_delay.h"
#include "shop/sale_popup_weapon_item_controller.h"
#include "shop/shop_coin_controller.h"
#include "shop/start_screen_notification_checker.h"
#include "shop/today_sale_button_controller.h"
#include "shop/video_reward_coin_content_controller.h"
#include "shop/video_reward_controller.h"
#include "shop/video_reward_item_content_controller.h"

// One line per component of the shop; keep them in name order.
void registerShopTypes(engine::TypeRegistry& registry) {
    registry.add<ShopCoinController>("ShopCoinController");
    registry.add<VideoRewardController>("VideoRewardController");
    registry.add<VideoRewardItemContentController>("VideoRewardItemContentController");
    registry.add<VideoRewardCoinContentController>("VideoRewardCoinContentController");
    registry.add<FreeVideoBenefitController>("FreeVideoBenefitController");
    registry.add<SalePopupController>("SalePopupController");
    registry.add<SalePopupShowDelay>("SalePopupShowDelay");
    registry.add<SalePopupWeaponItemController>("SalePopupWeaponItemController");
    registry.add<SaleNotificationController>("SaleNotificationController");
    registry.add<DuplicateCoinNotificationController>("DuplicateCoinNotificationController");
    registry.add<BuyArmorNotificationController>("BuyArmorNotificationController");
    registry.add<BuyArmorNotificationShow>("BuyArmorNotificationShow");
    registry.add<CharacterFreeTrialController>("CharacterFreeTrialController");
    registry.add<TodaySaleButtonController>("TodaySaleButtonController");
    registry.add<StartScreenNotificationChecker>("StartScreenNotificationChecker");
}
