/*
 * Registers the shield type without fields, since it holds no data.
 */
#include "combat/shield_controller.h"

void ShieldController::reflect(engine::TypeBuilder<ShieldController>&) {}
