#pragma once
// The clip player: named states, each a clip on a layer with a weight, a speed and a time.
// Advanced in the animation phase of the frame on game time (paused at time scale 0) while the
// component is enabled on an active object; switching it off freezes the pose and every state.
//
// - `clips` (authored) become states named after their clips when the component wakes; `clip`
//   is the default one, played on the first enable when `playAutomatically` is set.
// - play(name) starts a state from where its time stands (rewinding a finished Once state) and
//   stops the other states of its layer; playQueued(name) waits until every other state of its
//   layer has stopped, then starts.
// - Clip events fire as a state's time passes them, on the components of this object.
// - Blending across states and layers: see PoseBlender.
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_state.h"
#include "platform/anim/pose_blender.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation : public Component {
public:
    Ref<AnimationClip> clip;
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;

    /// Plays the default clip's state; false when there is none.
    bool play();
    /// False (logged) when there is no such state.
    bool play(std::string_view name);
    /// Queued behind the other states of its layer; plays at once when none of them plays.
    bool playQueued(std::string_view name);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    /// Writes the pose of every playing state at its current time now, without events.
    void sample();
    /// Every state's time back to 0.
    void rewind();
    void rewind(std::string_view name);
    /// A state named `name` for `clip`; an existing state of that name is replaced.
    AnimationState* addClip(const Ref<AnimationClip>& clip, std::string_view name);
    void removeClip(std::string_view name);
    int clipCount() const { return static_cast<int>(states_.size()); }

    /// Null when there is no such state.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return state(name); }

    /// Advances every playing state by `deltaSeconds` (the frame hook; tests may call it).
    void advance(float deltaSeconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Animation>& t);

private:
    void ensureStates() const;
    void writePose(const std::vector<AnimationState*>& finishing);
    mutable std::vector<std::shared_ptr<AnimationState>> states_;
    mutable bool statesBuilt_ = false;
    bool autoPlayed_ = false;
    PoseBlender blender_;
};

} // namespace engine
