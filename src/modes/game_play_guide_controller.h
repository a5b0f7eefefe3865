#pragma once
// The first-run tutorial inside the endless game. For now only its flag exists: the game asks it
// whether a death belongs to the tutorial (then no revive is counted).
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

class GamePlayGuideController : public engine::Component {
public:
    /// The tutorial is running.
    static inline bool inGuide = false;

    static void resetStatics() { inGuide = false; }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    static void reflect(engine::TypeBuilder<GamePlayGuideController>&) {}
};
