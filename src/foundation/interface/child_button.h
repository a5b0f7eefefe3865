#pragma once
// The settings switches find their buttons as named children of themselves.
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

class ChildButton {
public:
    /// The Button on `owner`'s child `child`; null, with a warning naming both, when either
    /// is missing.
    static engine::Button* find(engine::GameObject* owner, const char* child);
};
