/*
 * Runs one routine that waits, raises the event and destroys the component.
 */
#include "foundation/tweens/delay_callback.h"

#include "platform/core/game_object.h"

void DelayCallback::reflect(engine::TypeBuilder<DelayCallback>& t) {
    t.field("time", &DelayCallback::time);
    t.field("onTimeFinished", &DelayCallback::onTimeFinished);
}

// The delay is passed by value, so changing `time` later does not alter a running wait.
void DelayCallback::start() { startRoutine(waitAndRaise(time)); }

engine::Routine DelayCallback::waitAndRaise(float seconds) {
    co_await engine::wait::realtime(seconds);
    onTimeFinished.raise();
    engine::destroy(this);
}
