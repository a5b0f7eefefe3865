#pragma once
// A text label that counts a duration down and raises an event once at zero; it then removes
// itself and leaves the label as it last read. The revive offers, the prize wheel, the shop's
// character rows and the online gifts put one on their time labels.
//
// Counting skips the first `jumpFrame` frames (a freshly opened panel does not lose the time of
// the frame it was built in). The label is refreshed every 0.2 s of real time, so it keeps its
// reading while the game is paused.
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <limits>
#include <string>

class CountdownController : public engine::Component {
public:
    /// Seconds counted down.
    float duration = 0.0f;
    /// Count game time; false counts real time.
    bool useTimeScale = true;
    /// Raised once when the time reaches zero.
    engine::Event<> onCountFinish;
    /// Seconds left; takes `duration` at start unless set before.
    float currentTime = std::numeric_limits<float>::quiet_NaN();
    /// Frames to skip before counting.
    int jumpFrame = 2;
    /// The label written; the component's own text when unset.
    engine::Ref<engine::Text> text;
    /// While set, the time neither runs nor is written.
    bool stop = false;

    /// Seconds of real time between two label refreshes.
    static constexpr float kLabelSeconds = 0.2f;

    /// Counts from `duration` - `latency` seconds.
    void resetTime(float latency);
    /// "mm:ss" below an hour, else "hh:mm:ss" with the total hours (days counted in); the time
    /// is rounded to the millisecond and whole seconds are not rounded up (9.7 s reads 00:09).
    /// Not a finite number: "00:00" (logged).
    static std::string secondsToString(float time);
    /// Writes the label after `delay` seconds of real time, then every 0.2 s.
    engine::Routine updateTime(float delay);
    /// Destroys `object` (the countdown uses it on itself).
    void Destroy(engine::Object* object);

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<CountdownController>& t);

private:
    void writeLabel();
    bool finished_ = false;
};
