#pragma once
// A colour for the limb images of a character: applied to the fighter object at the same path
// as the marker's object. An alpha of 0 hides the limbs instead of tinting them.
#include "platform/core/core.h"

class StickmanColorChange : public engine::Component {
public:
    int order = 0;
    engine::Color color{1, 1, 1, 1};
    bool validate = false;

    /// Tints (or, at alpha 0, hides) every "stick"/"stickround" image below `target`.
    void ApplyColor(engine::GameObject* target) const;

    static void reflect(engine::TypeBuilder<StickmanColorChange>& t);
};
