/*
 * Turns the start, complete and end signals of a skeletal animation into events without arguments:
 * start() subscribes one lambda to each signal and drops the track entry, so listeners cannot tell
 * which track fired.
 */
#include "combat/body/skeletal_animation_event.h"

void SkeletalAnimationEvent::reflect(engine::TypeBuilder<SkeletalAnimationEvent>& t) {
    t.field("Anim", &SkeletalAnimationEvent::Anim);
    t.field("OnAnimationStart", &SkeletalAnimationEvent::OnAnimationStart);
    t.field("OnAnimationComplete", &SkeletalAnimationEvent::OnAnimationComplete);
    t.field("OnAnimationFinish", &SkeletalAnimationEvent::OnAnimationFinish);
    t.field("UseTimeScale", &SkeletalAnimationEvent::UseTimeScale);
}

void SkeletalAnimationEvent::start() {
    engine::SkeletalAnimation* anim = Anim.get();
    if (!anim) {
        engine::Log::warning("SkeletalAnimationEvent on \"" + gameObject()->name() +
                             "\" has no skeletal animation to listen to");
        return;
    }
    // Owned by this component, so a relay destroyed before its animation stops relaying.
    anim->onStart.add(this, [this](engine::TrackEntry*) { OnAnimationStart.raise(); });
    // A looping entry completes once per pass, so OnAnimationComplete can fire many times before
    // OnAnimationFinish.
    anim->onComplete.add(this, [this](engine::TrackEntry*) { OnAnimationComplete.raise(); });
    anim->onEnd.add(this, [this](engine::TrackEntry*) { OnAnimationFinish.raise(); });
}
