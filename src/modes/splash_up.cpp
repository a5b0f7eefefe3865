/*
 * Starts a routine that waits out the splash, then loads the start screen.
 */
#include "modes/splash_up.h"

#include "modes/scene_manager.h"

void SplashUp::start() { startRoutine(openStartScreen()); }

engine::Routine SplashUp::openStartScreen() {
    co_await engine::wait::seconds(kShowSeconds);
    SceneManager::startMenu();
}

void SplashUp::reflect(engine::TypeBuilder<SplashUp>&) {}
