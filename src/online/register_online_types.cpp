#include "online/register_online_types.h"

#include "online/countdown_score_view_controller.h"
#include "online/load_initialized_value.h"
#include "online/loading_controller.h"
#include "online/online_character_skeletal_avatar_controller.h"
#include "online/online_countdown_score_view_controller.h"
#include "online/online_loading_communicate.h"
#include "online/online_loading_scene_controller.h"
#include "online/online_match_controller.h"
#include "online/online_player_record_controller.h"
#include "online/online_select_bet_not_enough_coin_controller.h"
#include "online/online_select_play_mode_controller.h"
#include "online/score_view_effect_controller.h"
#include "online/score_view_health_controller.h"
#include "online/server_disconnected_alert_controller.h"
#include "online/start_match_controller.h"
#include "platform/core/type_registry.h"

void registerOnlineTypes(engine::TypeRegistry& registry) {
    registry.add<OnlineLoadingSceneController>("OnlineLoadingSceneController");
    registry.add<OnlineLoadingCommunicate>("OnlineLoadingCommunicate");
    registry.add<LoadingController>("LoadingController");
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
}
