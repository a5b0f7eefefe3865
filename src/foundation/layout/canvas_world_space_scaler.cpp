/*
 * Copies this rectangle's placement to a list of canvases. start() resolves the rectangles once,
 * and update() passes each to updateDimension when the transform's hasChanged flag is up. The flag
 * belongs to the transform and is cleared here, so other code reading it later in the frame no
 * longer sees the change.
 */
#include "foundation/layout/canvas_world_space_scaler.h"

#include "platform/core/game_object.h"

bool CanvasWorldSpaceScaler::isEqual(engine::Vec2 vec1, engine::Vec2 vec2) {
    return vec1.x == vec2.x && vec1.y == vec2.y;
}

void CanvasWorldSpaceScaler::start() {
    rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    canvasRectTransform.clear();
    // A missing canvas still gets a null entry, which keeps both lists matched by index. Canvases
    // added to the list after this aren't followed.
    for (auto& c : canvas) canvasRectTransform.emplace_back(c ? c->gameObject()->rectTransform() : nullptr);
}

void CanvasWorldSpaceScaler::updateDimension(engine::RectTransform* target) {
    if (!target || !rectTransform) return;
    using Axis = engine::RectTransform::Axis;
    engine::RectTransform* own = rectTransform.get();
    engine::Vec3 scale = own->localScale(), theirs = target->localScale();
    // Only x and y decide whether to write, but the write takes z along.
    if (scale.x != theirs.x || scale.y != theirs.y) target->setLocalScale(scale);
    engine::Vec2 size = own->rect().size(), targetSize = target->rect().size();
    if (size.x != targetSize.x) target->setSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    if (size.y != targetSize.y) target->setSizeWithCurrentAnchors(Axis::Vertical, size.y);
    engine::Vec3 p = own->position(), q = target->position();
    if (p.x != q.x || p.y != q.y) target->setPosition({p.x, p.y, q.z});
    // Switched on last, so that the canvas appears already in place.
    if (!target->gameObject()->activeSelf()) target->gameObject()->setActive(true);
}

void CanvasWorldSpaceScaler::update() {
    if (!rectTransform || !rectTransform->hasChanged) return;
    for (auto& r : canvasRectTransform)
        if (r) updateDimension(r.get());
    // Without this the canvases would be compared again every frame.
    rectTransform->hasChanged = false;
}

void CanvasWorldSpaceScaler::reflect(engine::TypeBuilder<CanvasWorldSpaceScaler>& t) {
    t.field("canvas", &CanvasWorldSpaceScaler::canvas);
    t.field("rectTransform", &CanvasWorldSpaceScaler::rectTransform);
    t.field("canvasRectTransform", &CanvasWorldSpaceScaler::canvasRectTransform);
}
