#pragma once
// The animated preview of a character (templates "<Name> Animation Image"): a skeletal figure
// that idles and plays its skill animation at random intervals of real time. A figure scrolled
// far out of view is hidden.
#include "platform/anim/skeletal_animation.h"
#include "platform/core/core.h"

#include <string>

class ShopCharacterAnimationImageController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    /// The visible figure.
    engine::Ref<engine::Transform> MainGrapic;
    engine::Ref<engine::SkeletalAnimation> SkeletonGraphic;
    /// The range of the random wait between skill animations, in seconds.
    engine::Vec2 SkillDelayTime{2.0f, 7.0f};
    std::string IdleKey = "iddle";
    /// The skill animation's length in seconds; 0 or less: the length of its clip.
    float SkillTime = 0.0f;
    std::string SkillKey = "skill";

    /// The figure is shown while it lies less than this far (canvas units) left or right of the
    /// middle of its canvas.
    static constexpr float kShownReach = 500.0f;

    /// Waits `delay` s of real time, plays the skill once, then idles again until the next
    /// random wait is over; and so on while the preview is enabled.
    engine::Routine PlaySkill(float delay);

    void onEnable() override;
    void update() override;

    static void reflect(engine::TypeBuilder<ShopCharacterAnimationImageController>& t);

private:
    float nextDelay() const;
};
