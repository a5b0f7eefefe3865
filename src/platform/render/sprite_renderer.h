#pragma once
// Draws a sprite in the world at its object's transform: the sprite's size in world units is
// its pixel size over its pixels per unit, placed by the sprite's pivot and tinted by `color`.
// Without a sprite it draws a plain rectangle of `size` world units (none while size is 0).
// Sprites draw in order of `sortingOrder`, then scene order.
#include "platform/assets/sprite.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    /// World size of the plain rectangle drawn when there is no sprite.
    Vec2 size{0, 0};

    static void reflect(TypeBuilder<SpriteRenderer>& t);
};

} // namespace engine
