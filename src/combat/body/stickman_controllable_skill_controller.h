#pragma once
// The loop of a skill that is a whole weapon template (the body's SkillStickmanPrefab): the body
// adds it before its first frame. For now it only holds its body; the loop that swaps the skill
// weapon in and out joins with the skill frame.
#include "platform/core/core.h"

class StickmanArcherController;

class StickmanControllableSkillController : public engine::Component {
public:
    /// The body whose weapon this loop swaps.
    engine::Ref<StickmanArcherController> Archer;

    static void reflect(engine::TypeBuilder<StickmanControllableSkillController>& t);
};
