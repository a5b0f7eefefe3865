/*
 * Exposes the spawn point's settings by name and caches its rectangle.
 */
#include "combat/spawn/weapon_generator.h"

engine::RectTransform* WeaponGenerator::rectTransform() {
    // Looked up on first use, and again whenever the cached reference is empty.
    if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
    return _rectTransform.get();
}

void WeaponGenerator::reflect(engine::TypeBuilder<WeaponGenerator>& t) {
    t.field("angleOffset", &WeaponGenerator::angleOffset);
    t.field("arrowPrefab", &WeaponGenerator::arrowPrefab);
    t.field("Destroyed", &WeaponGenerator::Destroyed);
}
