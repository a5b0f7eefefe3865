#pragma once
// A count-up clock label, "mm:ss": time grows every frame unless stopped, and the label is
// rewritten every 0.2 s of game time.
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <limits>
#include <string>

class CountupController : public engine::Component {
public:
    /// Count game time; false counts real time.
    bool useTimeScale = true;
    /// Seconds counted; not a number until the component is created, then 0 unless authored.
    float currentTime = std::numeric_limits<float>::quiet_NaN();
    engine::Ref<engine::Text> text;
    bool stop = false;

    static constexpr float kLabelSeconds = 0.2f;

    /// Counts again from `latency` seconds.
    void resetTime(float latency);
    void stopCount();
    /// "mm:ss" of the minutes and whole seconds, rounded to the millisecond, hours dropped
    /// (3725 s reads "02:05"). Not a finite number: "00:00" (logged).
    static std::string secondsToString(float time);

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<CountupController>& t);

private:
    engine::Routine refreshLabel();
    void writeLabel();
};
