#pragma once
// One figure running across the online button. The sequencer clones a template of it per run;
// the clone faces right (`Left`) or left by the sign of its x scale and ends itself through its
// animation's events (StopAnimation, ResumeAnimation, Destroy).
#include "platform/anim/skeletal_animation.h"
#include "platform/core/core.h"

class OnlineButtonAnimationController : public engine::Component {
public:
    /// Seconds of game time until the next figure starts.
    float duration = 1.0f;
    /// Kept with the authored data; read by nothing.
    engine::Ref<engine::Transform> FlipTransform;
    bool Left = true;
    /// Looked up among the children (inactive ones included) on first use.
    engine::Ref<engine::SkeletalAnimation> _SkeletonAnimation;

    engine::SkeletalAnimation* SkeletonAnimation();

    /// Called on a template: starts a clone at the template's place facing the given way and
    /// answers the template's `duration`.
    float Play(bool left);
    /// Empties every trail below the figure, so a clone draws none from the template's place.
    void ClearTrail();
    void StopAnimation();
    void ResumeAnimation();
    void Destroy();

    void start() override;

    static void reflect(engine::TypeBuilder<OnlineButtonAnimationController>& t);
};
