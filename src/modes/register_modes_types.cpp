/*
 * Ties a string name to each component class of the game modes, so that the registry it is handed
 * can refer to the classes by name. It is one flat run of add calls on the caller's registry, with
 * no branches and no state of its own. Each call gives the class as template argument and the name
 * as text, which is why the header of every listed class is included here. ReviveOfferFlow has no
 * entry, because it is a plain member inside a component and not a component itself.
 */
#include "modes/register_modes_types.h"

#include "modes/aiming_guide_controller.h"
#include "modes/aiming_guide_view_controller.h"
#include "modes/boom_guide_controller.h"
#include "modes/boom_guide_view_controller.h"
#include "modes/campaign_scene_controller.h"
#include "modes/campain_over_controller.h"
#include "modes/countdown_controller.h"
#include "modes/countup_controller.h"
#include "modes/escape_detector.h"
#include "modes/first_play_button_controller.h"
#include "modes/game_over_menu_controller.h"
#include "modes/game_play_guide_controller.h"
#include "modes/guide_button.h"
#include "modes/guide_step_controller.h"
#include "modes/pause_menu_controller.h"
#include "modes/play_button_guide_controller.h"
#include "modes/playing_scene_controller.h"
#include "modes/save_me_menu_controller.h"
#include "modes/save_me_menu_controller2.h"
#include "modes/score_bar_controller.h"
#include "modes/score_bar_interface.h"
#include "modes/screenshot_share.h"
#include "modes/splash_up.h"
#include "modes/start_menu_guide_controller.h"
#include "modes/start_scene_controller.h"
#include "modes/super_damage_guide_controller.h"
#include "modes/super_damage_guide_view_controller.h"
#include "modes/trial_character_game_complete_controller.h"
#include "modes/trial_game_complete_controller.h"
#include "modes/trial_scene_controller.h"
#include "modes/two_player_automatic_respawn.h"
#include "modes/two_player_controller.h"
#include "modes/ui_manager.h"
#include "platform/core/type_registry.h"

// The compiler checks the class but not the text: renaming a class breaks the build here, while a
// mistyped name compiles. Each string now equals its class name exactly, so a new component needs
// both its include above and an entry whose two spellings agree.
void registerModesTypes(engine::TypeRegistry& registry) {
    registry.add<PlayingSceneController>("PlayingSceneController");
    registry.add<GamePlayGuideController>("GamePlayGuideController");
    registry.add<GuideStepController>("GuideStepController");
    registry.add<AimingGuideController>("AimingGuideController");
    registry.add<BoomGuideController>("BoomGuideController");
    registry.add<SuperDamageGuideController>("SuperDamageGuideController");
    registry.add<AimingGuideViewController>("AimingGuideViewController");
    registry.add<BoomGuideViewController>("BoomGuideViewController");
    registry.add<SuperDamageGuideViewController>("SuperDamageGuideViewController");
    registry.add<GuideButton>("GuideButton");
    registry.add<StartMenuGuideController>("StartMenuGuideController");
    registry.add<PlayButtonGuideController>("PlayButtonGuideController");
    registry.add<TrialSceneController>("TrialSceneController");
    registry.add<CampaignSceneController>("CampaignSceneController");
    registry.add<SplashUp>("SplashUp");
    registry.add<StartSceneController>("StartSceneController");
    registry.add<EscapeDetector>("EscapeDetector");
    registry.add<PauseMenuController>("PauseMenuController");
    // ScoreBarInterface and ScoreBarController are two entries of their own; neither name stands
    // in for the other.
    registry.add<ScoreBarInterface>("ScoreBarInterface");
    registry.add<ScoreBarController>("ScoreBarController");
    registry.add<CountupController>("CountupController");
    registry.add<FirstPlayButtonController>("FirstPlayButtonController");
    registry.add<GameOverMenuController>("GameOverMenuController");
    // The two revive offers are separate classes, so each has its own entry although their names
    // differ by one digit.
    registry.add<SaveMeMenuController2>("SaveMeMenuController2");
    registry.add<SaveMeMenuController>("SaveMeMenuController");
    registry.add<CountdownController>("CountdownController");
    registry.add<TrialGameCompleteController>("TrialGameCompleteController");
    registry.add<TrialCharacterGameCompleteController>("TrialCharacterGameCompleteController");
    registry.add<UIManager>("UIManager");
    // "Campain" is spelled this way in the class, the header and the string alike; changing only
    // the string would register the class under another name.
    registry.add<CampainOverController>("CampainOverController");
    registry.add<TwoPlayerController>("TwoPlayerController");
    registry.add<TwoPlayerAutomaticRespawn>("TwoPlayerAutomaticRespawn");
    registry.add<ScreenshotShare>("ScreenshotShare");
}
