#pragma once
// Dressing a fighter in a character: colours, extra parts, maximum health, sounds and skill set-up
// come from the character's template; weapon, poses and body stay the fighter's own.
#include "combat/root/stickman_archer_character.h"
#include "platform/core/core.h"

#include <string>

class StickmanArmorUpdate : public engine::Component {
public:
    /// Authored on character templates; read by no code.
    engine::Ref<StickmanArcherCharacter> armors;

    static void reflect(engine::TypeBuilder<StickmanArmorUpdate>& t);

    static void UpdateStickmanArmor(StickmanArcherCharacter* character, StickmanArcherCharacter* fighter,
                                    float healthScale);
    /// Path of `object` relative to `ancestor` ("A/B" for B below A below the ancestor; empty for
    /// a direct child). For an object outside the ancestor the walk ends at the top of its tree.
    static std::string GetGameObjectPath(const engine::GameObject* object, const engine::GameObject* ancestor);
};
