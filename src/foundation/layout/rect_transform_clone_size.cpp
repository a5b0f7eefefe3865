/*
 * Follows another rectangle by two routes. For size, awake() puts a
 * RectTransformDimensionsCallback on the followed object, and its handler calls fit(). For
 * position, update() copies it each frame when the switches ask for it. Assigning a new `follow`
 * after awake() changes only the position route, because the relay stays on the first object.
 */
#include "foundation/layout/rect_transform_clone_size.h"

#include "foundation/layout/rect_transform_dimensions_callback.h"
#include "platform/core/game_object.h"

engine::RectTransform* RectTransformCloneSize::rectTransform() {
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    return _rectTransform.get();
}

void RectTransformCloneSize::awake() {
    if (!follow) return;
    auto* relay = follow->gameObject()->addComponent<RectTransformDimensionsCallback>();
    // The relay sits on the followed object and can fire after this component is gone, so the
    // handler holds a reference it can test instead of a bare this.
    engine::Ref<RectTransformCloneSize> self(this);
    relay->onDimensionChanged = [self](engine::RectTransform* followed) {
        if (self) self->fit(followed);
    };
}

void RectTransformCloneSize::fit(engine::RectTransform* followed) {
    engine::RectTransform* own = rectTransform();
    if (!own || !followed) return;
    using Axis = engine::RectTransform::Axis;
    engine::Vec2 target = followed->rect().size();
    bool widthChanged = false, heightChanged = false;
    // Here the size is written without comparing, so each enabled axis also counts as changed for
    // the move below.
    if (smaller) {
        if (FitWidth) {
            own->setSizeWithCurrentAnchors(Axis::Horizontal, target.x);
            widthChanged = true;
        }
        if (FitHeight) {
            own->setSizeWithCurrentAnchors(Axis::Vertical, target.y);
            heightChanged = true;
        }
    } else {
        // Growing only: at 100 x 50 following 120 x 40, the width becomes 120, the height stays
        // 50, and only x moves to the followed position.
        engine::Vec2 size = own->rect().size();
        if (FitWidth && size.x < target.x) {
            own->setSizeWithCurrentAnchors(Axis::Horizontal, target.x);
            widthChanged = true;
        }
        if (FitHeight && size.y < target.y) {
            own->setSizeWithCurrentAnchors(Axis::Vertical, target.y);
            heightChanged = true;
        }
    }
    if (applyPositon) {
        engine::Vec3 p = own->position();
        engine::Vec3 f = followed->position();
        if (widthChanged && FitWidth) p.x = f.x;
        if (heightChanged && FitHeight) p.y = f.y;
        own->setPosition(p);
    }
}

void RectTransformCloneSize::update() {
    if (!applyPositon || !alwaysFocusPosition || !follow) return;
    // Takes z too, whereas fit() keeps this rectangle's own z.
    if (engine::RectTransform* own = rectTransform()) own->setPosition(follow->position());
}

void RectTransformCloneSize::reflect(engine::TypeBuilder<RectTransformCloneSize>& t) {
    t.field("smaller", &RectTransformCloneSize::smaller);
    t.field("applyPositon", &RectTransformCloneSize::applyPositon);
    t.field("follow", &RectTransformCloneSize::follow);
    t.field("_rectTransform", &RectTransformCloneSize::_rectTransform);
    t.field("FitWidth", &RectTransformCloneSize::FitWidth);
    t.field("FitHeight", &RectTransformCloneSize::FitHeight);
    t.field("alwaysFocusPosition", &RectTransformCloneSize::alwaysFocusPosition);
}
