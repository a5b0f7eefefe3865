#pragma once
// A stand-in for a skeletal figure: it plays named animations of a SkeletonData on tracks, with
// their durations and timed events, and raises start, complete, end and event callbacks. A
// figure whose data has bones and slots is drawn posed by its tracks' animations. Advanced in the animation phase on game time times `timeScale` while enabled
// on an active object.
//
// setAnimation(track, name, loop) replaces the track's entry (the old one ends) and drops its
// queue; addAnimation queues behind the last entry of the track. Component events are raised
// for the entries of every track, after the entry's own.
#include "platform/anim/skeleton_data.h"
#include "platform/anim/track_entry.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/type_registry.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletalAnimation : public Component {
public:
    Ref<SkeletonData> skeletonData;
    /// Set on track 0 when the component wakes (none when empty).
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1.0f;

    Event<TrackEntry*> onStart;
    Event<TrackEntry*> onComplete;
    Event<TrackEntry*> onEnd;
    Event<TrackEntry*, const SkeletonData::EventData&> onEvent;

    /// Null (logged) for an unknown animation or a negative track.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void clearTrack(int track);
    void clearTracks();
    /// The playing entry of a track, or null.
    std::shared_ptr<TrackEntry> current(int track) const;
    /// Tracks in use so far (the highest track index set, plus one).
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    /// Duration of a named animation (0 when unknown).
    float animationDuration(std::string_view name) const;

    void advance(float deltaSeconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<SkeletalAnimation>& t);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> makeEntry(int track, std::string_view name, bool loop);
    void startEntry(const std::shared_ptr<TrackEntry>& e);
    void endEntry(const std::shared_ptr<TrackEntry>& e);
    void scheduleNext(Track& t);
    std::vector<Track> tracks_;
};

} // namespace engine
