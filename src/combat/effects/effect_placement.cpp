/*
 * Finds the nearest canvas by walking up the parents, then uses it either as the new parent of an
 * existing object or as the parent of a fresh copy.
 */
#include "combat/effects/effect_placement.h"

#include "platform/ui/canvas.h"

engine::GameObject* EffectPlacement::canvasAbove(engine::GameObject* object) {
    for (engine::GameObject* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (p->getComponent<engine::Canvas>()) return p;
    return nullptr;
}

void EffectPlacement::moveBelowCanvas(engine::GameObject* object) {
    if (engine::GameObject* canvas = canvasAbove(object)) {
        if (object->parent() != canvas) object->setParent(canvas, true);
    }
}

engine::GameObject* EffectPlacement::playCopy(engine::GameObject* source, engine::GameObject* at) {
    if (!source) return nullptr;
    engine::GameObject* canvas = canvasAbove(source);
    engine::GameObject* copy = engine::instantiate(source, canvas, false);
    // Placed before it is activated, so the copy is never active at the wrong spot.
    copy->transform()->setPosition((at ? at : source)->transform()->position());
    copy->setActive(true);
    return copy;
}
