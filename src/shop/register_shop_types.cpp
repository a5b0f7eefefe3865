/*
 * Ties the shop's component classes to the text names by which the registry knows them. Each call
 * pairs a class, as template argument, with a separate string, and the compiler does not check
 * that the two agree. A new component needs both its include and its line here.
 */
#include "shop/register_shop_types.h"

#include "platform/core/type_registry.h"
#include "shop/achievement_button_controller.h"
#include "shop/achievement_item_controller.h"
#include "shop/archievement_controller.h"
#include "shop/archievement_pref.h"
#include "shop/buy_coins_archievement.h"
#include "shop/headshot_archievement.h"
#include "shop/high_score_archievement.h"
#include "shop/kill_enemy_archievement.h"
#include "shop/online_play_allin_achievement.h"
#include "shop/online_top_achievement.h"
#include "shop/play_multiplayer_mode_achievement.h"
#include "shop/play_two_player_mode_archievement.h"
#include "shop/shop_armor_item_controller.h"
#include "shop/shop_character_animation_image_controller.h"
#include "shop/shop_chest_controller.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_diamond_controller.h"
#include "shop/use_item_archievement.h"
#include "shop/use_weapon_kill_enemy_archievement.h"
#include "shop/video_reward_controller.h"
#include "shop/weapon_item_controller.h"
#include "shop/win_countdown_achievement.h"
#include "shop/win_multiplayer_mode_achievement.h"
#include "shop/win_survival_achievement.h"

// One line per component of the shop; keep them in name order.
void registerShopTypes(engine::TypeRegistry& registry) {
    registry.add<ShopCoinController>("ShopCoinController");
    registry.add<VideoRewardController>("VideoRewardController");
    // The quests and their window.
    registry.add<ArchievementInterface>("ArchievementInterface");
    // The quests share the base registered just above, which their reflect functions name through
    // t.base, so a field added to that base's reflection reaches them too. The strings keep each
    // class's own spelling: both "Archievement" and "Achievement" occur, and evening them out
    // would change the registered names.
    registry.add<KillEnemyArchievement>("KillEnemyArchievement");
    registry.add<HeadshotArchievement>("HeadshotArchievement");
    registry.add<HighScoreArchievement>("HighScoreArchievement");
    registry.add<UseItemArchievement>("UseItemArchievement");
    registry.add<PlayTwoPlayerModeArchievement>("PlayTwoPlayerModeArchievement");
    registry.add<UseWeaponKillEnemyArchievement>("UseWeaponKillEnemyArchievement");
    registry.add<BuyCoinsArchievement>("BuyCoinsArchievement");
    // Unlike the quests that only name their base, this one also reflects a field of its own,
    // rank, which description needs.
    registry.add<OnlineTopAchievement>("OnlineTopAchievement");
    registry.add<PlayMultiplayerModeAchievement>("PlayMultiplayerModeAchievement");
    registry.add<WinMultiplayerModeAchievement>("WinMultiplayerModeAchievement");
    registry.add<WinCountdownAchievement>("WinCountdownAchievement");
    registry.add<WinSurvivalAchievement>("WinSurvivalAchievement");
    registry.add<OnlinePlayAllinAchievement>("OnlinePlayAllinAchievement");
    // From here on come the parts around the quests: their stored state, button, window and rows.
    registry.add<ArchievementPref>("ArchievementPref");
    registry.add<AchievementButtonController>("AchievementButtonController");
    registry.add<ArchievementController>("ArchievementController");
    registry.add<AchievementItemController>("AchievementItemController");
    // The remaining lines register the diamond and chest parts of the shop and its weapon and
    // character items.
    registry.add<ShopDiamondController>("ShopDiamondController");
    registry.add<ShopChestController>("ShopChestController");
    registry.add<WeaponItemController>("WeaponItemController");
    registry.add<ShopArmorItemController>("ShopArmorItemController");
    registry.add<ShopCharacterAnimationImageController>("ShopCharacterAnimationImageController");
}
