#pragma once
// One named state of a clip player: which clip, on which layer and with what weight and speed it
// plays, and where its time stands. `enabled` is the playing flag; `time` is seconds before
// wrapping (it keeps growing on a looping state).
#include "platform/anim/animation_clip.h"
#include "platform/anim/wrap_mode.h"
#include "platform/core/ref.h"

#include <cmath>
#include <string>

namespace engine {

class AnimationState {
public:
    Ref<AnimationClip> clip;
    std::string name;
    int layer = 0;
    float weight = 1.0f;
    float speed = 1.0f;
    /// Seconds.
    float time = 0.0f;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Once;

    /// The clip's length in seconds (0 without a clip).
    float length() const { return clip ? clip->length : 0.0f; }
    /// time / length (not a number for a clip of length 0, as 0 / 0).
    float normalizedTime() const { return time / length(); }
    void setNormalizedTime(float n) {
        float t = n * length();
        time = std::isfinite(t) ? t : 0.0f;
    }
    /// Clip-local seconds after wrapping.
    float clipTime() const { return wrapClipTime(time, wrapMode, length()); }

private:
    friend class Animation;
    bool queued_ = false;
    /// Bumped by every play, so a stop scheduled by an earlier pass leaves a replayed state alone.
    unsigned playCount_ = 0;
};

} // namespace engine
