#include "combat/templates/stickman_color_change.h"

#include "platform/assets/sprite.h"
#include "platform/ui/image.h"

void StickmanColorChange::ApplyColor(engine::GameObject* target) const {
    if (!target) return;
    for (engine::Image* image : target->getComponentsInChildren<engine::Image>(true)) {
        const engine::Sprite* sprite = image->sprite.get();
        if (!sprite) continue;
        // Sprites loaded from a file carry its name; that is the texture the limb images share
        // (in either side's look).
        const std::string& texture = sprite->name();
        if (texture != "stickround" && texture != "stick" && texture != "stickround_foe" && texture != "stick_foe")
            continue;
        if (color.a == 0.0f) {
            image->setEnabled(false);
        } else {
            image->setEnabled(true);
            image->color = color;
        }
    }
}

void StickmanColorChange::reflect(engine::TypeBuilder<StickmanColorChange>& t) {
    t.field("order", &StickmanColorChange::order);
    t.field("color", &StickmanColorChange::color);
    t.field("validate", &StickmanColorChange::validate);
}
