#pragma once
// The loop of an animated skill (a character whose clip player holds a "Skill" clip): the body
// adds it before its first frame. For now it only holds its body; the loop that arms and fires
// the skill joins with the skill frame.
#include "platform/core/core.h"

class StickmanArcherController;

class StickmanSkillController : public engine::Component {
public:
    /// The body whose skill this loop drives.
    engine::Ref<StickmanArcherController> Archer;

    static void reflect(engine::TypeBuilder<StickmanSkillController>& t);
};
