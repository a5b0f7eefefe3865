/*
 * Registers Identity by name so templates can set it.
 */
#include "combat/templates/weapon_register.h"

void WeaponRegister::reflect(engine::TypeBuilder<WeaponRegister>& t) { t.field("Identity", &WeaponRegister::Identity); }
