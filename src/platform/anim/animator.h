#pragma once
// A clip state machine driven by an AnimatorController and its parameters. Advanced in the
// animation phase: on game time (`Normal`, paused at time scale 0) or on real time
// (`UnscaledTime`, running while the game is paused: popups open and close that way).
//
// Each frame: the current state's time advances and its clip events fire on the components of
// this object; then the first transition whose conditions hold (any-state ones first, then those
// of the current state, in file order) starts, consuming the triggers it tested; the pose is
// written. A state plays its clip with the clip's wrap mode (a Once clip holds its last pose).
// Deactivating the object and activating it again starts over at the default state with the
// parameters at their defaults. Parameters the controller does not have are ignored (one logged
// warning per name).
#include "platform/anim/animator_controller.h"
#include "platform/anim/named_enum.h"
#include "platform/anim/pose_blender.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
ENGINE_NAMED_ENUM_FIELD(AnimatorUpdateMode, "Normal", "UnscaledTime");

class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Multiplies every state's speed.
    float speed = 1.0f;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    /// Jumps to the state at once (no cross-fade), at `normalizedTime` of its clip.
    void play(std::string_view stateName, float normalizedTime = 0.0f);
    /// "" without a controller.
    std::string getCurrentStateName() const;
    bool isCurrentState(std::string_view name) const { return getCurrentStateName() == name; }
    /// Time in the current state over its clip's length (0 for a state without a clip).
    float getCurrentNormalizedTime() const;
    bool isInTransition() const { return fadeFrom_ >= 0; }

    /// Advances by `deltaSeconds` of this animator's clock (the frame hook; tests may call it).
    void advance(float deltaSeconds);

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Animator>& t);

private:
    struct Value {
        std::string name;
        AnimatorController::ParameterType type;
        float value;
    };
    Value* findValue(std::string_view name, const char* action) const;
    void resetMachine();
    void enterState(int index, float normalizedTime, float fadeSeconds);
    bool conditionsHold(const AnimatorController::Transition& t) const;
    bool exitTimeReached(const AnimatorController::Transition& t) const;
    void fireEvents(int state, double from, double to, bool fromStart);
    void writePose();

    mutable std::vector<Value> values_;
    mutable std::vector<std::string> warned_;
    const AnimatorController* builtFor_ = nullptr;
    int current_ = -1;
    double time_ = 0.0;
    double previousTime_ = 0.0;
    int fadeFrom_ = -1;
    double fadeFromTime_ = 0.0;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    PoseBlender blender_;
};

} // namespace engine
