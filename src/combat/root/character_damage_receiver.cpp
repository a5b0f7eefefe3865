/*
 * Registers the damage event by name with the engine's type builder.
 */
#include "combat/root/character_damage_receiver.h"

void CharacterDamageReceiver::reflect(engine::TypeBuilder<CharacterDamageReceiver>& t) {
    t.field("onBeHit", &CharacterDamageReceiver::onBeHit);
}
