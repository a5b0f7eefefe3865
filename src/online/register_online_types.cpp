/*
 * Adds the online component classes to the engine's type registry, each under a string equal to
 * its class name. The one function makes a single `add` call per class and keeps no state of its
 * own. The includes above it supply the class definitions that the template arguments name, so a
 * further class needs both an include and a line in the function.
 */
#include "online/register_online_types.h"

#include "online/countdown_score_view_controller.h"
#include "online/load_initialized_value.h"
#include "online/loading_controller.h"
#include "online/online_achievement_listener.h"
#include "online/online_button_animation_controller.h"
#include "online/online_button_animation_scene_controller.h"
#include "online/online_button_camera_controller.h"
#include "online/online_character_skeletal_avatar_controller.h"
#include "online/online_chat_communicate.h"
#include "online/online_chat_controller.h"
#include "online/online_chat_select_emoticon_item_controller.h"
#include "online/online_chat_select_message_controller.h"
#include "online/online_chat_select_message_item_controller.h"
#include "online/online_chat_ui_update.h"
#include "online/online_chat_view_bubble_controller.h"
#include "online/online_chat_view_bubble_message_controller.h"
#include "online/online_chat_view_panel_controller.h"
#include "online/online_connection_check_controller.h"
#include "online/online_countdown_score_view_controller.h"
#include "online/online_gameplay_reconnect_controller.h"
#include "online/online_gift_button_controller.h"
#include "online/online_gift_controller.h"
#include "online/online_gift_item_controller.h"
#include "online/online_loading_communicate.h"
#include "online/online_loading_scene_controller.h"
#include "online/online_login_scene_controller.h"
#include "online/online_match_controller.h"
#include "online/online_player_record_controller.h"
#include "online/online_reconnect_button_controller.h"
#include "online/online_select_bet_not_enough_coin_controller.h"
#include "online/online_select_name_controller.h"
#include "online/online_select_play_mode_controller.h"
#include "online/online_top_player_arranger.h"
#include "online/online_top_player_controller.h"
#include "online/online_top_player_item_controller.h"
#include "online/score_view_effect_controller.h"
#include "online/score_view_health_controller.h"
#include "online/server_disconnected_alert_controller.h"
#include "online/show_hide_online_button_camera.h"
#include "online/start_match_controller.h"
#include "online/top_yesterday_controller.h"
#include "online/top_yesterday_item_controller.h"
#include "platform/core/type_registry.h"

// The name is a plain string beside the template argument, and the compiler does not compare the
// two. Renaming a class therefore leaves its string as it was, and a misspelt string still
// compiles. No class and no name occurs twice in the list.
void registerOnlineTypes(engine::TypeRegistry& registry) {
    registry.add<OnlineLoadingSceneController>("OnlineLoadingSceneController");
    // The play-mode scene uses this class through its static `mode` and `betCoin`, so those values
    // belong to no single instance.
    registry.add<OnlineLoadingCommunicate>("OnlineLoadingCommunicate");
    registry.add<LoadingController>("LoadingController");
    // OnlineSelectPlayModeController, added next, refers to this type in its reflected field
    // `notEnoughCoin` and takes the price of each choice from its static betOf, so the popup and
    // the scene share one set of bets.
    registry.add<OnlineSelectBetNotEnoughCoinController>("OnlineSelectBetNotEnoughCoinController");
    registry.add<OnlineSelectPlayModeController>("OnlineSelectPlayModeController");
    registry.add<ServerDisconnectedAlertController>("ServerDisconnectedAlertController");
    registry.add<OnlinePlayerRecordController>("OnlinePlayerRecordController");
    registry.add<LoadInitializedValue>("LoadInitializedValue");
    registry.add<StartMatchController>("StartMatchController");
    registry.add<CountdownScoreViewController>("CountdownScoreViewController");
    registry.add<OnlineCharacterSkeletalAvatarController>("OnlineCharacterSkeletalAvatarController");
    registry.add<ScoreViewHealthController>("ScoreViewHealthController");
    registry.add<ScoreViewEffectController>("ScoreViewEffectController");
    registry.add<OnlineCountdownScoreViewController>("OnlineCountdownScoreViewController");
    registry.add<OnlineMatchController>("OnlineMatchController");
    registry.add<OnlineGiftController>("OnlineGiftController");
    registry.add<OnlineGiftItemController>("OnlineGiftItemController");
    registry.add<OnlineGiftButtonController>("OnlineGiftButtonController");
    registry.add<OnlineButtonAnimationController>("OnlineButtonAnimationController");
    registry.add<OnlineButtonAnimationSceneController>("OnlineButtonAnimationSceneController");
    registry.add<OnlineButtonCameraController>("OnlineButtonCameraController");
    registry.add<ShowHideOnlineButtonCamera>("ShowHideOnlineButtonCamera");
    registry.add<OnlineChatController>("OnlineChatController");
    registry.add<OnlineChatCommunicate>("OnlineChatCommunicate");
    registry.add<OnlineChatSelectMessageController>("OnlineChatSelectMessageController");
    registry.add<OnlineChatSelectMessageItemController>("OnlineChatSelectMessageItemController");
    registry.add<OnlineChatSelectEmoticonItemController>("OnlineChatSelectEmoticonItemController");
    registry.add<OnlineChatViewPanelController>("OnlineChatViewPanelController");
    registry.add<OnlineChatViewBubbleMessageController>("OnlineChatViewBubbleMessageController");
    registry.add<OnlineChatViewBubbleController>("OnlineChatViewBubbleController");
    registry.add<OnlineChatUIUpdate>("OnlineChatUIUpdate");
    // This class and the next two make up one board and refer to each other through reflected
    // fields: the controller's `arranger` names this type, and `player` and `anotherPlayer` here
    // name the row type.
    registry.add<OnlineTopPlayerArranger>("OnlineTopPlayerArranger");
    registry.add<OnlineTopPlayerController>("OnlineTopPlayerController");
    // The visible rows of this type are clones made in setView; the two templates behind them stay
    // inactive.
    registry.add<OnlineTopPlayerItemController>("OnlineTopPlayerItemController");
    registry.add<TopYesterdayController>("TopYesterdayController");
    registry.add<TopYesterdayItemController>("TopYesterdayItemController");
    // The reflect function of this class has strings of its own, such as "onOKButton" and "OK".
    // They are separate from the name given here, so a renamed member has to be looked at there
    // and a renamed class here.
    registry.add<OnlineSelectNameController>("OnlineSelectNameController");
    registry.add<OnlineLoginSceneController>("OnlineLoginSceneController");
    registry.add<OnlineReconnectButtonController>("OnlineReconnectButtonController");
    registry.add<OnlineGameplayReconnectController>("OnlineGameplayReconnectController");
    registry.add<OnlineConnectionCheckController>("OnlineConnectionCheckController");
    registry.add<OnlineAchievementListener>("OnlineAchievementListener");
}
