/*
 * Runs the first-start hint as a routine: it leaves at once if the guide is already stored as
 * done, otherwise it shows the play-button step and polls a flag that the step's completion sets.
 */
#include "modes/start_menu_guide_controller.h"

#include "modes/game_play_guide_controller.h"
#include "modes/guide_pref.h"

void StartMenuGuideController::reflect(engine::TypeBuilder<StartMenuGuideController>& t) {
    t.field("playButtonGuide", &StartMenuGuideController::playButtonGuide);
}

void StartMenuGuideController::start() { startRoutine(guide()); }

engine::Routine StartMenuGuideController::guide() {
    co_await engine::wait::endOfFrame();
    co_await engine::wait::seconds(0.0);
    if (GuidePref::isStartGuided.getValue()) {
        gameObject()->setActive(false);
        co_return;
    }
    // Reset before the step is shown, so a completion that follows at once is not lost.
    stopAim = false;
    startPlayButtonGuide([this] { stopAim = true; });
    while (!stopAim) co_await engine::wait::seconds(0.1);
    co_await engine::wait::seconds(0.0);
    gameObject()->setActive(false);
}

void StartMenuGuideController::startPlayButtonGuide(std::function<void()> onComplete) {
    if (!playButtonGuide) {
        engine::Log::error("The start screen's tutorial has no play-button step");
        return;
    }
    // Cleared first so that a repeated call leaves one listener, not two.
    playButtonGuide->onGuideCompleted.clear();
    // onComplete is captured by copy because the parameter is gone by the time the press arrives.
    playButtonGuide->onGuideCompleted.add(this, [onComplete] {
        GuidePref::isStartGuided.setValue(true);
        onComplete();
        engine::Log::info("Completed start guide");
    });
    SingleActive(playButtonGuide->transform());
}

void StartMenuGuideController::SingleActive(engine::Transform* transform) {
    GamePlayGuideController::SingleActive(transform);
}
