/*
 * Mirrors the panel by the sign of its x scale. Listed transforms get the same sign, so below the
 * mirrored panel the two cancel.
 */
#include "combat/items/item_panel_flip.h"

#include <cmath>

void ItemPanelFlip::reflect(engine::TypeBuilder<ItemPanelFlip>& t) {
    t.field("items", &ItemPanelFlip::items);
    t.method("rightHand", &ItemPanelFlip::rightHand);
}

void ItemPanelFlip::rightHand(bool _rightHand) {
    const float s = _rightHand ? -1.0f : 1.0f;
    auto flip = [s](engine::Transform* t) {
        // Dropping the old sign makes repeated calls harmless: 1.2 becomes -1.2 and stays so.
        engine::Vec3 scale = t->localScale();
        t->setLocalScale({s * std::fabs(scale.x), scale.y, scale.z});
    };
    for (const auto& t : items)
        if (t) flip(t.get());
    flip(transform());
}
