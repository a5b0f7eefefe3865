#pragma once
// The stored tutorial steps, each done once: the play-button hint of the start screen and the
// three steps inside the first game (aim, explosive, super damage item). A step counts as done
// only when its stored integer is exactly 1.
#include "foundation/settings/game_boolean_preference.h"

class GuidePref {
public:
    GuidePref() = delete;

    static const GameBooleanPreference isStartGuided;
    static const GameBooleanPreference isAimingGuided;
    static const GameBooleanPreference isBoomGuided;
    static const GameBooleanPreference isItemGuided;

    /// The three steps of the game are to be done again; the start-screen hint keeps its state.
    static void resetGuide();
};
