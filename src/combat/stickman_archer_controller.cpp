/*
 * Registers the body type without exposing any field or method.
 */
#include "combat/stickman_archer_controller.h"

void StickmanArcherController::reflect(engine::TypeBuilder<StickmanArcherController>&) {}
