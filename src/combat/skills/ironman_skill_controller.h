#pragma once
// A skill effect: a short beam from this part to the rival for 0.23 s. Every frame of the beam
// the ray is walked afresh from where this part is to where the rival is; the first fighter it
// meets takes one hit. Should the beam later meet another fighter first, it vanishes at once:
// a beam hurts at most one fighter, once. A wall stops it.
#include "platform/core/core.h"

class StickmanArcherCharacter;
class LazerController;

class IronmanSkillController : public engine::Component {
public:
    engine::Ref<StickmanArcherCharacter> _Archer;
    float damage = 50.0f;
    /// Length of the blow vector (world units of impulse).
    float Force = 1000.0f;
    engine::Ref<LazerController> LazerPrefab;

    /// Seconds a beam lasts.
    static constexpr float kBeamSeconds = 0.23f;

    static void reflect(engine::TypeBuilder<IronmanSkillController>& t);

    StickmanArcherCharacter* Archer();
    void ApplySkill();

    void start() override;

private:
    /// One step of a beam: walks the ray and lays the beam out; `struck` is the fighter this
    /// beam has hit so far.
    void beamStep(engine::Ref<LazerController> beam, engine::Ref<StickmanArcherCharacter>& struck);
};
