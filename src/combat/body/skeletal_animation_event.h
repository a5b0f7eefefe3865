#pragma once
// Relays the track events of a skeletal animation as plain events, so scene data can bind them
// without knowing track entries: every entry's start, completed pass and end, on any track.
#include "platform/anim/skeletal_animation.h"
#include "platform/core/core.h"

class SkeletalAnimationEvent : public engine::Component {
public:
    /// The skeletal animation whose events are relayed.
    engine::Ref<engine::SkeletalAnimation> Anim;
    engine::Event<> OnAnimationStart;
    engine::Event<> OnAnimationComplete;
    engine::Event<> OnAnimationFinish;
    /// Kept for the scene data; nothing reads it.
    bool UseTimeScale = true;

    static void reflect(engine::TypeBuilder<SkeletalAnimationEvent>& t);

    /// Subscribes once.
    void start() override;
};
