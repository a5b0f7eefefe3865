/*
 * Registers the marker type with nothing to set.
 */
#include "combat/templates/weapon_interface.h"

void WeaponInterface::reflect(engine::TypeBuilder<WeaponInterface>&) {}
