/*
 * Registers the sprite renderer's six fields under string names, so that code working through the
 * type registry can reach them.
 */
#include "platform/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.field("size", &SpriteRenderer::size);
}

} // namespace engine
