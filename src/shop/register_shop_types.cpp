#include "shop/register_shop_types.h"

#include "platform/core/type_registry.h"
#include "shop/achievement_button_controller.h"
#include "shop/achievement_item_controller.h"
#include "shop/archievement_controller.h"
#include "shop/archievement_pref.h"
#include "shop/buy_armor_notification_controller.h"
#include "shop/buy_armor_notification_show.h"
#include "shop/buy_coins_archievement.h"
#include "shop/character_free_trial_controller.h"
#include "shop/coin_and_items_package.h"
#include "shop/daily_reward_controller.h"
#include "shop/daily_reward_item_controller.h"
#include "shop/duplicate_coin_notification_controller.h"
#include "shop/free_video_benefit_controller.h"
#include "shop/headshot_archievement.h"
#include "shop/high_score_archievement.h"
#include "shop/kill_enemy_archievement.h"
#include "shop/online_play_allin_achievement.h"
#include "shop/online_top_achievement.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/play_multiplayer_mode_achievement.h"
#include "shop/play_two_player_mode_archievement.h"
#include "shop/remove_ads_button_controller.h"
#include "shop/remove_ads_popup_controller.h"
#include "shop/sale_notification_controller.h"
#include "shop/sale_popup_controller.h"
#include "shop/sale_popup_show_delay.h"
#include "shop/sale_popup_weapon_item_controller.h"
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
#include "shop/spin_button_controller.h"
#include "shop/spin_controller.h"
#include "shop/spin_engine.h"
#include "shop/spin_item_view_controller.h"
#include "shop/spin_notification_controller.h"
#include "shop/spin_reward_controller.h"
#include "shop/spin_reward_scene_controller.h"
#include "shop/start_screen_notification_checker.h"
#include "shop/time_to_day_end_controller.h"
#include "shop/today_sale_button_controller.h"
#include "shop/use_item_archievement.h"
#include "shop/use_weapon_kill_enemy_archievement.h"
#include "shop/video_reward_coin_content_controller.h"
#include "shop/video_reward_controller.h"
#include "shop/video_reward_item_content_controller.h"
#include "shop/weapon_item_controller.h"
#include "shop/weapons_package.h"
#include "shop/win_countdown_achievement.h"
#include "shop/win_multiplayer_mode_achievement.h"
#include "shop/win_survival_achievement.h"

// One line per component of the shop; keep them in name order.
void registerShopTypes(engine::TypeRegistry& registry) {
    registry.add<ShopCoinController>("ShopCoinController");
    registry.add<VideoRewardController>("VideoRewardController");
    // The quests and their window.
    registry.add<ArchievementInterface>("ArchievementInterface");
    registry.add<KillEnemyArchievement>("KillEnemyArchievement");
    registry.add<HeadshotArchievement>("HeadshotArchievement");
    registry.add<HighScoreArchievement>("HighScoreArchievement");
    registry.add<UseItemArchievement>("UseItemArchievement");
    registry.add<PlayTwoPlayerModeArchievement>("PlayTwoPlayerModeArchievement");
    registry.add<UseWeaponKillEnemyArchievement>("UseWeaponKillEnemyArchievement");
    registry.add<BuyCoinsArchievement>("BuyCoinsArchievement");
    registry.add<OnlineTopAchievement>("OnlineTopAchievement");
    registry.add<PlayMultiplayerModeAchievement>("PlayMultiplayerModeAchievement");
    registry.add<WinMultiplayerModeAchievement>("WinMultiplayerModeAchievement");
    registry.add<WinCountdownAchievement>("WinCountdownAchievement");
    registry.add<WinSurvivalAchievement>("WinSurvivalAchievement");
    registry.add<OnlinePlayAllinAchievement>("OnlinePlayAllinAchievement");
    registry.add<ArchievementPref>("ArchievementPref");
    registry.add<AchievementButtonController>("AchievementButtonController");
    registry.add<ArchievementController>("ArchievementController");
    registry.add<AchievementItemController>("AchievementItemController");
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
