#pragma once
// The endless one-player game's controller.
#include "platform/core/core.h"

class PlayingSceneController : public engine::Component {
public:
    /// A one-player game is under way: deaths drop coins and items drop on the field.
    static inline bool playing = false;

    /// Coins picked up during this game.
    int collectedCoin = 0;

    /// Clears the statics (tests call it in SetUp).
    static void resetStatics() { playing = false; }

    static void reflect(engine::TypeBuilder<PlayingSceneController>& t);
};
