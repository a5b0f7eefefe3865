#pragma once
// A delayed event placed in the scene data: `time` seconds of real time after its first frame
// (also while the game is paused) it raises `onTimeFinished` and removes itself. The wait ends
// early, without the event, when its object is deactivated or destroyed.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

class DelayCallback : public engine::Component {
public:
    /// Seconds of real time.
    float time = 1.0f;
    engine::Event<> onTimeFinished;

    static void reflect(engine::TypeBuilder<DelayCallback>& t);

    void start() override;

private:
    engine::Routine waitAndRaise(float seconds);
};
