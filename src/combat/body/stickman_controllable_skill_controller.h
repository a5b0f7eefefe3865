#pragma once
// The loop of a skill that is a whole weapon template (the body's SkillStickmanPrefab): the body
// adds it before its first frame. After each loading time (at least 1 s) the body takes the
// skill template's weapon; its next shot swaps the ordinary weapon back and raises the body's
// OnApplySkill. The loop removes itself once its body is dead.
//
// Times are seconds of game time.
#include "platform/core/core.h"

class StickmanArcherController;

class StickmanControllableSkillController : public engine::Component {
public:
    /// The body whose weapon this loop swaps.
    engine::Ref<StickmanArcherController> Archer;

    /// The shortest loading time of this loop, whatever the character says.
    static constexpr float kMinimumLoadingSeconds = 1.0f;

    static void reflect(engine::TypeBuilder<StickmanControllableSkillController>& t);

    /// Arms the skill weapon (called by name after each loading time).
    void UseSpecialWeapon();
    /// Listener of the body's OnArrowShoot: a shot with the skill weapon armed applies the skill.
    void OnArcherArrowShot();
    /// The body is alive; otherwise the loop removes itself and answers false.
    bool IsSkillable();

    void start() override;

private:
    float loadingSeconds() const;
};
