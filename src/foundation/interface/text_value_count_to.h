#pragma once
// A number label that counts to a new value on real time (coin and diamond counters): each
// frame it closes the remaining gap by dt / time left, so the count speeds up towards its end,
// and it rewrites the label at most every countDeltaTime seconds. The last frame shows the
// target exactly.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

#include <cstdint>

class TextValueCountTo : public engine::Component {
public:
    /// The label; taken from this object before the first frame when not set.
    engine::Ref<engine::Text> text;
    /// Seconds of real time between two label refreshes, at the shortest.
    float countDeltaTime = 0.025f;
    /// Seconds since the last refresh.
    float currentCountTime = 0.0f;
    double currentValue = 0.0;
    /// Seconds the running count takes.
    float duration = 0.0f;
    int64_t valueTo = 0;
    /// Seconds of the running count so far.
    float time = 0.0f;

    /// Counts from the number the label shows to `to` over `seconds`, after `delaySeconds`
    /// (real time). A duration of 0 or less shows `to` at once; a label that is not a whole
    /// number counts from 0.
    void newValueTo(int64_t to, float seconds, float delaySeconds);

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<TextValueCountTo>& t);

private:
    engine::Routine beginCount(int64_t to, float seconds, float delaySeconds);
    /// The label's number; 0 (logged) when it shows no whole number.
    int64_t shownValue();
    void show(int64_t value);
};
