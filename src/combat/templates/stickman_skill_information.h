#pragma once
// The skill data of a character template, copied onto a fighter when it is dressed in the
// character. No behaviour of its own.
#include "platform/anim/animation_clip.h"
#include "platform/core/core.h"

class StickmanSkillInformation : public engine::Component {
public:
    /// Seconds between two uses.
    float SkillLoadingTime = 0.0f;
    /// Seconds from the start of the skill clip to the skill's effect.
    float SkillApplyTime = 0.0f;
    /// Empty for a skill that is a weapon template of its own.
    engine::Ref<engine::AnimationClip> SkillClip;

    static void reflect(engine::TypeBuilder<StickmanSkillInformation>& t);
};
