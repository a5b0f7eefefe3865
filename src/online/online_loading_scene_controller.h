#pragma once
// The waiting game's controller (the duel played while an online opponent is searched for).
// For now it carries only what the computer archer reads: the live instance and whether the
// waiting game is under way; the waiting game itself fills in the rest.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

class OnlineLoadingSceneController : public engine::Component {
public:
    /// The controller of the waiting game that is running; empty when there is none.
    static inline engine::Ref<OnlineLoadingSceneController> instance;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { instance = nullptr; });
    /// The waiting game's duel is under way (computer archers shoot only then).
    bool playing = false;

    static void reflect(engine::TypeBuilder<OnlineLoadingSceneController>& t);
};
