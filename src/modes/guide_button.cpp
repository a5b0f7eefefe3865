/*
 * Clears the stored steps and switches hand and weapon before the scene change, so that the new
 * game opens with both in place.
 */
#include "modes/guide_button.h"

#include "modes/game_play_guide_controller.h"
#include "modes/guide_pref.h"
#include "modes/scene_manager.h"

void GuideButton::reflect(engine::TypeBuilder<GuideButton>& t) { t.method("startGuide", &GuideButton::startGuide); }

void GuideButton::startGuide() {
    GuidePref::resetGuide();
    GamePlayGuideController::switchToGuideChoice();
    SceneManager::playingScene();
}
