#pragma once
// An animated character avatar of the score display: it idles and plays its skill every
// `SkillDelayTime.x` to `.y` seconds of game time for as long as it exists.
#include "platform/anim/skeletal_animation.h"
#include "platform/core/core.h"

#include <string>

class OnlineCharacterSkeletalAvatarController : public engine::Component {
public:
    engine::Ref<engine::SkeletalAnimation> SkeletonGraphic;
    engine::Vec2 SkillDelayTime{2.0f, 7.0f};
    std::string IdleKey = "iddle";
    /// 0 or less: the skill clip's own length.
    float SkillTime = 0.0f;
    std::string SkillKey = "skill";

    engine::Routine PlaySkill(float delay);

    void start() override;
    static void reflect(engine::TypeBuilder<OnlineCharacterSkeletalAvatarController>& t);

private:
    float nextDelay() const;
};
