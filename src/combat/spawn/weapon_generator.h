#pragma once
// A projectile spawn point of a weapon look: its rectangle marks where the projectile is made.
// Shown (loaded) while its own object is active, hidden (reloading) while it is inactive.
#include "platform/core/core.h"

class WeaponGenerator : public engine::Component {
public:
    /// Degrees added to the shot angle.
    float angleOffset = 0.0f;
    /// The projectile template (carries ArrowController).
    engine::Ref<engine::RectTransform> arrowPrefab;
    engine::Ref<engine::RectTransform> _rectTransform;
    /// Set when the weapon is swapped away: the point leaves every later spawn-point list.
    bool Destroyed = false;

    engine::RectTransform* rectTransform();

    static void reflect(engine::TypeBuilder<WeaponGenerator>& t);
};
