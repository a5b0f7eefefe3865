#include "shop/register_shop_types.h"

#include "platform/core/type_registry.h"
#include "shop/daily_reward_controller.h"
#include "shop/daily_reward_item_controller.h"
#include "shop/shop_coin_controller.h"
#include "shop/spin_button_controller.h"
#include "shop/spin_controller.h"
#include "shop/spin_engine.h"
#include "shop/spin_item_view_controller.h"
#include "shop/spin_notification_controller.h"
#include "shop/spin_reward_controller.h"
#include "shop/spin_reward_scene_controller.h"
#include "shop/time_to_day_end_controller.h"
#include "shop/video_reward_controller.h"

// One line per component of the shop; keep them in name order.
void registerShopTypes(engine::TypeRegistry& registry) {
    registry.add<ShopCoinController>("ShopCoinController");
    registry.add<VideoRewardController>("VideoRewardController");
    registry.add<DailyRewardController>("DailyRewardController");
    registry.add<DailyRewardItemController>("DailyRewardItemController");
    registry.add<TimeToDayEndController>("TimeToDayEndController");
    registry.add<SpinEngine>("SpinEngine");
    registry.add<SpinController>("SpinController");
    registry.add<SpinRewardController>("SpinRewardController");
    registry.add<SpinButtonController>("SpinButtonController");
    registry.add<SpinItemViewController>("SpinItemViewController");
    registry.add<SpinNotificationController>("SpinNotificationController");
    registry.add<SpinRewardSceneController>("SpinRewardSceneController");
}
