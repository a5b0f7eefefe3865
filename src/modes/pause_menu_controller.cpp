/*
 * Ties the global time scale to the panel; hiding it writes 1, whatever scale was set before.
 */
#include "modes/pause_menu_controller.h"

#include "platform/core/time.h"

void PauseMenuController::onEnable() { engine::Time::setTimeScale(0.0f); }

void PauseMenuController::onDisable() { engine::Time::setTimeScale(1.0f); }

void PauseMenuController::reflect(engine::TypeBuilder<PauseMenuController>&) {}
