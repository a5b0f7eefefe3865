#pragma once
// The freeze effect, cloned from the resource "freeze" below a fighter root by addFreeze: it
// freezes its fighter before its first frame, mirrors itself for a left-facing body, and 3 s
// later unfreezes the fighter and goes. A forced new freeze replaces it without the unfreeze.
#include "platform/core/core.h"

class StickmanArcherCharacter;

class FreezeElement : public engine::Component {
public:
    /// Seconds of game time a fighter stays frozen.
    static constexpr float kFreezeSeconds = 3.0f;

    engine::Ref<StickmanArcherCharacter> archer;
    /// Set by the first destroy(); later calls do nothing.
    bool destroyed = false;

    static void reflect(engine::TypeBuilder<FreezeElement>& t);

    /// Ends the freeze: clears the fighter's freeze and destroys this effect, once.
    void destroy();

    void start() override;
};
