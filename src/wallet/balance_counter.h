#pragma once
// What the coin and diamond counters do alike: find the label they show the balance in, put a
// count-to on it before their first frame, and shake when a payment is refused. The counters
// keep their own fields (the scenes bind them) and pass them in.
#include "foundation/interface/text_value_count_to.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

class BalanceCounter {
public:
    /// Seconds of real time a refusal shake lasts, and its reach in local units on x and y.
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeReach = 8.0f;
    /// Canvas units; the smallest size a long balance shrinks to in its label.
    static constexpr int kSmallestDigits = 8;

    /// The first text under `counter` (its own object included), cached in `label`; null, with
    /// a warning naming the counter's class and `what` it shows, when there is none. The label
    /// is set to fit its text (best fit from kSmallestDigits up to its authored size) unless it
    /// was authored to fit already.
    static engine::Text* findLabel(engine::Component& counter, engine::Ref<engine::Text>& label, const char* className,
                                   const char* what);
    /// A count-to on the label's object, driving that label.
    static engine::Ref<TextValueCountTo> addCountTo(engine::Text& label);
    /// Shakes `counter` around its rest position for kShakeSeconds of real time, starting next
    /// frame; a shake still running is put back at rest first, so every shake starts there.
    static void restartShake(engine::Component& counter);

private:
    static engine::Routine shake(engine::Component& counter);
};
