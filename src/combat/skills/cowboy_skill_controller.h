#pragma once
// A skill effect: a gun shot along the ray from this part to the rival. The shot's particles fly
// to what the ray met; when that is a fighter (or nothing, and then the rival) it takes the hit
// after the shot's flight time; a wall takes the shot and nobody is hurt.
#include "platform/core/core.h"

class StickmanArcherCharacter;
class AnimateShotController;

class CowboySkillController : public engine::Component {
public:
    engine::Ref<StickmanArcherCharacter> _Archer;
    float damage = 50.0f;
    /// Length of the blow vector (world units of impulse).
    float Force = 1000.0f;
    /// The shot's particles, cloned for each use below the fighter's canvas (whose units the
    /// positions are in; the scene's top level would draw them elsewhere).
    engine::Ref<AnimateShotController> ShotPrefab;

    static void reflect(engine::TypeBuilder<CowboySkillController>& t);

    StickmanArcherCharacter* Archer();
    void ApplySkill();

    void start() override;

private:
    engine::Routine hitAfter(engine::Ref<StickmanArcherCharacter> target, float seconds);
};
