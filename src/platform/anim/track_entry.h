#pragma once
// One animation set on a track of a SkeletalAnimation: which animation, looping or not, and where
// its time stands. Its events are raised by the owning component; listeners added with an owner
// are skipped once the owner is gone. Hold entries through the returned shared pointer; an entry
// that has ended stays readable but raises nothing more.
#include "platform/anim/skeleton_data.h"
#include "platform/core/event.h"

#include <memory>
#include <string>

namespace engine {

class TrackEntry {
public:
    int trackIndex = 0;
    std::string animationName;
    /// Seconds of one pass.
    float duration = 0.0f;
    bool loop = false;
    /// Seconds since the entry started (keeps growing over loops).
    float trackTime = 0.0f;
    float timeScale = 1.0f;
    /// Queued entries: seconds after the previous entry started (> 0), or, at 0 or less,
    /// seconds relative to the end of the previous entry's current pass.
    float delay = 0.0f;

    /// Raised once when the entry begins playing.
    Event<> onStart;
    /// Raised at the end of every pass (every loop, or once for a non-looping entry).
    Event<> onComplete;
    /// Raised once when the entry is replaced, cleared or its component goes.
    Event<> onEnd;
    /// Raised for each authored event the entry passes.
    Event<const SkeletonData::EventData&> onEvent;

    bool hasStarted() const { return started_; }
    bool hasEnded() const { return ended_; }
    bool isComplete() const { return duration <= 0.0f || trackTime >= duration; }

private:
    friend class SkeletalAnimation;
    bool started_ = false;
    bool ended_ = false;
    float startAt_ = 0.0f; // time of the previous entry at which this one takes over
};

} // namespace engine
