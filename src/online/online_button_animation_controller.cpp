/*
 * Clones a template figure and lets the copy set itself up: Play writes the side into the clone,
 * and the clone's start turns it into the sign of the x scale and empties the trails. The template
 * itself only lends its parent, position and duration.
 */
#include "online/online_button_animation_controller.h"

#include "platform/anim/trail_renderer.h"

#include <cmath>

engine::SkeletalAnimation* OnlineButtonAnimationController::SkeletonAnimation() {
    if (!_SkeletonAnimation)
        _SkeletonAnimation = engine::Ref<engine::SkeletalAnimation>(getComponentInChildren<engine::SkeletalAnimation>(true));
    return _SkeletonAnimation.get();
}

float OnlineButtonAnimationController::Play(bool left) {
    engine::GameObject* self = gameObject();
    engine::GameObject* clone = engine::instantiate(self, self->parent(), false);
    if (clone) {
        clone->transform()->setPosition(transform()->position());
        // start reads Left to choose the facing, so the side is set before the clone is activated.
        if (auto* figure = clone->getComponent<OnlineButtonAnimationController>()) figure->Left = left;
        clone->setActive(true);
    }
    // Answered even when no clone was made, so the caller's pacing stays the same.
    return duration;
}

void OnlineButtonAnimationController::ClearTrail() {
    for (engine::TrailRenderer* trail : getComponentsInChildren<engine::TrailRenderer>(true)) trail->clear();
}

void OnlineButtonAnimationController::StopAnimation() {
    // A time scale of 0 holds the current pose; ResumeAnimation sets 1, not whatever speed was in
    // use before.
    if (engine::SkeletalAnimation* s = SkeletonAnimation()) s->timeScale = 0.0f;
}

void OnlineButtonAnimationController::ResumeAnimation() {
    if (engine::SkeletalAnimation* s = SkeletonAnimation()) s->timeScale = 1.0f;
}

void OnlineButtonAnimationController::Destroy() { engine::destroy(gameObject()); }

void OnlineButtonAnimationController::start() {
    engine::Vec3 scale = transform()->localScale();
    // fabs drops the sign the template came with: an x scale of -2 becomes 2 with Left set and
    // stays -2 without it.
    scale.x = Left ? std::fabs(scale.x) : -std::fabs(scale.x);
    transform()->setLocalScale(scale);
    ClearTrail();
}

void OnlineButtonAnimationController::reflect(engine::TypeBuilder<OnlineButtonAnimationController>& t) {
    t.field("duration", &OnlineButtonAnimationController::duration);
    t.field("FlipTransform", &OnlineButtonAnimationController::FlipTransform);
    t.field("Left", &OnlineButtonAnimationController::Left);
    t.field("_SkeletonAnimation", &OnlineButtonAnimationController::_SkeletonAnimation);
    t.method("StopAnimation", &OnlineButtonAnimationController::StopAnimation);
    t.method("ResumeAnimation", &OnlineButtonAnimationController::ResumeAnimation);
    t.method("Destroy", &OnlineButtonAnimationController::Destroy);
}
