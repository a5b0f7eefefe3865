#pragma once
// A skill effect: a direct blow on the rival when the owner's skill takes effect. No ray, no
// obstacle; plain damage (never a headshot) pushed along the line from this part to the rival.
#include "platform/core/core.h"

class StickmanArcherCharacter;

class SantaSkillController : public engine::Component {
public:
    engine::Ref<StickmanArcherCharacter> _Archer;
    /// Health taken by the blow.
    float damage = 50.0f;
    /// Length of the blow vector the ragdoll falls along (world units of impulse).
    float Force = 1000.0f;

    static void reflect(engine::TypeBuilder<SantaSkillController>& t);

    /// The owning fighter: the nearest on this object or above, found on first use.
    StickmanArcherCharacter* Archer();
    void ApplySkill();

    void start() override;
};
