#pragma once
// The game's clocks. Game time is scaled by `timeScale` (0 pauses it: deltaTime is then exactly 0);
// unscaled time and real time run on. All counts start with the run, not with the scene.
#include <cmath>
#include <limits>

namespace engine {

class Time {
public:
    /// Whether a clock reading `now` has reached `deadline`, set at `since` on the same clock.
    /// The clocks are sums of float frame deltas and delays often arrive as floats, so both drift
    /// by a few float steps of the span: the tolerance follows the span and never the frame
    /// length, so a delay of five frames is met on the fifth frame at any frame rate.
    static bool reached(double now, double since, double deadline) {
        double span = std::abs(deadline - since);
        return now >= deadline - (1e-7 + span * 4.0 * std::numeric_limits<float>::epsilon());
    }

    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Seconds of game time since the run started (during a fixed step: that step's time).
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0 ? seconds : 0.02f; }
    /// The longest game-time step one frame may take; longer frames are cut (game slows down).
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 0 ? seconds : 1.0f / 3.0f; }
    static float timeScale() { return timeScale_; }
    /// Negative values are taken as 0.
    static void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0.0f; }
    static long long frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// True while the engine runs the fixed steps.
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class World;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline float timeScale_ = 1.0f;
    static inline long long frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline bool inFixedStep_ = false;
};

} // namespace engine
