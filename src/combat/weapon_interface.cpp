/*
 * Registers the type without exposing fields or methods.
 */
#include "combat/weapon_interface.h"

void WeaponInterface::reflect(engine::TypeBuilder<WeaponInterface>&) {}
