/*
 * Runs a current entry and a queue of followers on each track, and reports their progress through
 * callbacks. setAnimation and addAnimation only place entries; advance starts them, moves their
 * clocks, raises the events and completions passed, and hands over to the queue. Callbacks may
 * change the tracks or destroy the component in the middle of advance, so it checks its own
 * reference and looks the track up again after raising them. The started and ended flags on an
 * entry keep its start and end from being raised twice.
 */
#include "platform/anim/skeletal_animation.h"

#include "platform/anim/active_set.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SkeletalAnimation::reflect(TypeBuilder<SkeletalAnimation>& t) {
    t.field("skeletonData", &SkeletalAnimation::skeletonData);
    t.field("startingAnimation", &SkeletalAnimation::startingAnimation);
    t.field("startingLoop", &SkeletalAnimation::startingLoop);
    t.field("timeScale", &SkeletalAnimation::timeScale);
}

void SkeletalAnimation::awake() {
    if (!startingAnimation.empty()) setAnimation(0, startingAnimation, startingLoop);
}

void SkeletalAnimation::onEnable() { ActiveSet<SkeletalAnimation>::add(this); }
void SkeletalAnimation::onDisable() { ActiveSet<SkeletalAnimation>::remove(this); }

void SkeletalAnimation::onDestroy() {
    // Entries held elsewhere must not call back into a component that is gone.
    for (Track& t : tracks_) {
        // Sets the flag directly instead of calling endEntry, so destruction raises no end
        // callbacks.
        if (t.current) t.current->ended_ = true;
        for (auto& q : t.queue) q->ended_ = true;
    }
    tracks_.clear();
}

float SkeletalAnimation::animationDuration(std::string_view name) const {
    const auto* a = skeletonData ? skeletonData->findAnimation(name) : nullptr;
    return a ? a->duration : 0.0f;
}

std::shared_ptr<TrackEntry> SkeletalAnimation::makeEntry(int track, std::string_view name, bool loop) {
    if (track < 0) {
        Log::error("SkeletalAnimation: track " + std::to_string(track) + " is not allowed");
        return nullptr;
    }
    const auto* a = skeletonData ? skeletonData->findAnimation(name) : nullptr;
    if (!a) {
        Log::error("SkeletalAnimation on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                   "': no animation '" + std::string(name) + "'");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animationName = a->name;
    e->duration = a->duration;
    e->loop = loop;
    // Growing the vector can move every Track, so callers take their Track reference only after
    // this call. A failed lookup returns earlier and adds no track.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return e;
}

void SkeletalAnimation::startEntry(const std::shared_ptr<TrackEntry>& e) {
    if (e->started_ || e->ended_) return;
    // The flag is set before raising, so a callback that leads back here does not start the entry
    // again.
    e->started_ = true;
    e->onStart.raise();
    onStart.raise(e.get());
}

void SkeletalAnimation::endEntry(const std::shared_ptr<TrackEntry>& e) {
    if (!e || e->ended_) return;
    e->ended_ = true;
    e->onEnd.raise();
    onEnd.raise(e.get());
}

std::shared_ptr<TrackEntry> SkeletalAnimation::setAnimation(int track, std::string_view name, bool loop) {
    auto e = makeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[static_cast<size_t>(track)];
    auto old = t.current;
    // The new state is in place before the old entry's end callbacks run, so they see the new
    // entry as current and may change the track themselves. Nothing after endEntry touches the
    // track reference, which such a callback could leave dangling.
    auto queue = std::move(t.queue);
    t.queue.clear();
    t.current = e;
    endEntry(old);
    for (auto& q : queue) q->ended_ = true; // never started: nothing to report
    return e;
}

void SkeletalAnimation::scheduleNext(Track& t) {
    if (!t.current || t.queue.empty()) return;
    TrackEntry& cur = *t.current;
    TrackEntry& next = *t.queue.front();
    // A positive delay counts on the current entry's clock from its start. Zero or negative counts
    // from the end of the pass under way: a loop of 2 s at track time 3 is in its second pass, so
    // delay -0.5 gives 2 * 2 - 0.5 = 3.5.
    if (next.delay > 0) {
        next.startAt_ = next.delay;
    } else {
        float passes = 1.0f;
        if (cur.loop && cur.duration > 0) passes = std::max(1.0f, std::ceil(cur.trackTime / cur.duration));
        next.startAt_ = std::max(0.0f, passes * cur.duration + next.delay);
    }
}

std::shared_ptr<TrackEntry> SkeletalAnimation::addAnimation(int track, std::string_view name, bool loop, float delay) {
    auto e = makeEntry(track, name, loop);
    if (!e) return nullptr;
    e->delay = delay;
    Track& t = tracks_[static_cast<size_t>(track)];
    // On an empty track the entry becomes current at once and its delay has no effect.
    if (!t.current) {
        t.current = e;
        return e;
    }
    t.queue.push_back(e);
    // Only the head of the queue has a start time, since it depends on the entry playing before
    // it. Later ones are scheduled when they reach the head.
    if (t.queue.size() == 1) scheduleNext(t);
    return e;
}

void SkeletalAnimation::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    auto old = std::move(t.current);
    t.current.reset();
    for (auto& q : t.queue) q->ended_ = true;
    t.queue.clear();
    // Raised last, when the track is already empty, so a callback can set a new animation without
    // it being wiped here.
    endEntry(old);
}

void SkeletalAnimation::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

std::shared_ptr<TrackEntry> SkeletalAnimation::current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

void SkeletalAnimation::advance(float dt) {
    // Turns false when a callback destroys the component; members must not be touched after that.
    Ref<SkeletalAnimation> self(this);
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        // A shared copy keeps the entry alive even if a callback removes it from its track.
        std::shared_ptr<TrackEntry> e = tracks_[ti].current;
        if (!e) continue;
        startEntry(e);
        if (!self) return;
        if (tracks_.size() <= ti || tracks_[ti].current != e || e->ended_) continue;
        float from = e->trackTime;
        float to = from + dt * timeScale * e->timeScale;
        e->trackTime = to;
        const auto* data = skeletonData ? skeletonData->findAnimation(e->animationName) : nullptr;
        float len = e->duration;
        // Events and completions of every pass crossed in this step.
        if (data && to > from) {
            if (len <= 0.0f) {
                // An animation without length completes on the step that leaves time zero, and so
                // only once.
                if (from == 0.0f) {
                    e->onComplete.raise();
                    if (self) onComplete.raise(e.get());
                }
            } else {
                // Pass numbers at both ends of the step: with length 2, going from 1.5 to 2.5
                // spans passes 0 and 1. A single-pass entry is held to pass 1, which stands only
                // for its completion.
                double c0 = std::floor(from / len), c1 = std::floor(to / len);
                if (!e->loop) c1 = std::min(c1, 1.0);
                // Limits a huge step to its last nine passes, so a very short loop cannot raise
                // callbacks without bound.
                if (c1 - c0 > 8) c0 = c1 - 8;
                for (double c = c0; c <= c1 && self && !e->ended_; c += 1) {
                    if (!e->loop && c >= 1) {
                        // The single pass ends exactly once.
                        if (from < len && to >= len) {
                            if (self && !e->ended_) {
                                e->onComplete.raise();
                                if (self) onComplete.raise(e.get());
                            }
                        }
                        break;
                    }
                    // The part of this pass that the step covers, in pass-local time. For 1.5 to
                    // 2.5 with length 2 that is 1.5 to 2, then 0 to 0.5.
                    double lo = c == c0 ? from - c * len : 0.0;
                    double hi = c == c1 ? to - c * len : len;
                    // The lower bound is exclusive where the previous step stopped, so an event
                    // there is not raised twice. It is inclusive for a pass entered in this step
                    // and for a start at zero, so events at time 0 are raised.
                    for (const auto& ev : data->events)
                        if ((ev.time > lo || (c != c0 && ev.time >= lo) || (from == 0.0f && ev.time >= lo)) &&
                            ev.time <= hi && self && !e->ended_) {
                            e->onEvent.raise(ev);
                            if (self) onEvent.raise(e.get(), ev);
                        }
                    if (hi >= len && e->loop && self && !e->ended_) {
                        e->onComplete.raise();
                        if (self) onComplete.raise(e.get());
                    }
                }
            }
        }
        if (!self) return;
        if (tracks_.size() <= ti) continue;
        // Looked up afresh because the callbacks above may have resized the vector.
        Track& t = tracks_[ti];
        if (t.current != e || t.queue.empty() || e->trackTime < t.queue.front()->startAt_) continue;
        auto next = t.queue.front();
        t.queue.pop_front();
        t.current = next;
        endEntry(e);
        if (!self) return;
        // Continue with the follower only if the end callback left it in place. Its clock starts
        // moving on the next advance.
        if (tracks_.size() > ti && tracks_[ti].current == next) {
            scheduleNext(tracks_[ti]);
            startEntry(next);
            if (!self) return;
        }
    }
}

} // namespace engine
