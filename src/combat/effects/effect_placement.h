#pragma once
// Where the weapons' short-lived pictures go: below the nearest interface canvas above them, so
// that they are drawn with the duel and outlive the object that made them.
#include "platform/core/core.h"

class EffectPlacement {
public:
    /// The nearest ancestor of `object` (itself excluded) that carries a canvas; null when none.
    static engine::GameObject* canvasAbove(engine::GameObject* object);
    /// Moves `object` below canvasAbove(object), keeping its world placement; stays put when
    /// there is none.
    static void moveBelowCanvas(engine::GameObject* object);
    /// An active copy of `source` (an inactive part of its template) below the canvas above it,
    /// placed at the world position of `at`; null when `source` is empty.
    static engine::GameObject* playCopy(engine::GameObject* source, engine::GameObject* at);
};
