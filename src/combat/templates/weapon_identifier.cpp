/*
 * Registers identifier by name so templates can set it.
 */
#include "combat/templates/weapon_identifier.h"

void WeaponIdentifier::reflect(engine::TypeBuilder<WeaponIdentifier>& t) {
    t.field("identifier", &WeaponIdentifier::identifier);
}
