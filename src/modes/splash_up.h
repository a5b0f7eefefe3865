#pragma once
// The splash scene's behaviour: the start screen opens 2 s of game time after the splash shows.
// Nothing on the splash reacts to input.
#include "platform/core/core.h"

class SplashUp : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.0f;

    void start() override;

    static void reflect(engine::TypeBuilder<SplashUp>& t);

private:
    engine::Routine openStartScreen();
};
