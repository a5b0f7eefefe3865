/*
 * Runs once from start and picks one of two throws. With updatePrefab set, a clone takes this
 * object's place at once; otherwise the object itself is pushed and lasts destroytime seconds
 * more. Either way a body is made dynamic before getForce supplies its impulse.
 */
#include "combat/body/object_breakout.h"

#include "platform/anim/trail_renderer.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/canvas.h"

namespace {

/// The nearest interface canvas on `go` or above it; null when there is none.
engine::GameObject* canvasOnOrAbove(engine::GameObject* go) {
    for (engine::GameObject* g = go; g; g = g->parent())
        if (g->getComponent<engine::Canvas>()) return g;
    return nullptr;
}

/// Released to physics: no constraint, simulated, dynamic.
void release(engine::Rigidbody2D* body) {
    body->setConstraints(engine::RigidbodyConstraints2D::None);
    body->setSimulated(true);
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
}

} // namespace

void ObjectBreakout::reflect(engine::TypeBuilder<ObjectBreakout>& t) {
    t.field("destroytime", &ObjectBreakout::destroytime);
    t.field("breakForceMin", &ObjectBreakout::breakForceMin);
    t.field("breakForceMax", &ObjectBreakout::breakForceMax);
    t.field("updatePrefab", &ObjectBreakout::updatePrefab);
    t.field("onBreakOut", &ObjectBreakout::onBreakOut);
}

// One random number serves both axes, so the push lies on the straight line between the bounds:
// (100, 200) to (300, 600) at t = 0.5 gives (200, 400), or (-200, 400) mirrored.
engine::Vec2 ObjectBreakout::getForce() {
    float t = engine::Random::value();
    engine::Vec2 from = breakForceMin;
    engine::Vec2 to = breakForceMax;
    if (transform()->lossyScale().x < 0) {
        from.x = -from.x;
        to.x = -to.x;
    }
    return from + (to - from) * t;
}

void ObjectBreakout::start() {
    if (engine::RectTransform* prefab = updatePrefab.get()) throwReplacement(prefab);
    else throwPart();
}

void ObjectBreakout::throwPart() {
    if (auto* body = getComponent<engine::Rigidbody2D>()) {
        // Reparented with its world pose kept, so the part stops following the fighter's
        // transform.
        if (engine::GameObject* canvas = canvasOnOrAbove(gameObject()); canvas && canvas != gameObject())
            gameObject()->setParent(canvas, true);
        release(body);
        body->addRelativeForce(getForce(), engine::ForceMode2D::Impulse);
    }
    // Reached without a body too: nothing is thrown then, but the part is still destroyed and the
    // event raised.
    engine::destroy(gameObject(), destroytime);
    onBreakOut.raise();
}

void ObjectBreakout::throwReplacement(engine::RectTransform* prefab) {
    engine::GameObject* canvas = canvasOnOrAbove(gameObject());
    engine::GameObject* clone = engine::instantiate(prefab->gameObject(), canvas, false);
    engine::Transform* ct = clone->transform();
    ct->setRotation(transform()->rotation());
    // Centre on centre: the template's pivot need not be its middle.
    engine::RectTransform* mine = rectTransform();
    engine::RectTransform* theirs = clone->rectTransform();
    engine::Vec3 target = mine ? mine->transformPoint(engine::Vec3(mine->rect().center(), 0)) : transform()->position();
    // Needs the rotation set above. A clone whose centre lies 20 right of its pivot, aimed at
    // (100, 50), is placed at (80, 50).
    engine::Vec3 offset = theirs ? theirs->transformVector(engine::Vec3(theirs->rect().center(), 0)) : engine::Vec3(0);
    ct->setPosition(target - offset);
    // Drops trail points from before the move, which would draw a streak to the new place.
    for (auto* trail : clone->getComponentsInChildren<engine::TrailRenderer>(true)) trail->clear();
    if (auto* body = clone->getComponent<engine::Rigidbody2D>()) {
        release(body);
        // Pushes along world axes, whereas throwPart uses the part's own rotated axes.
        body->addForce(getForce(), engine::ForceMode2D::Impulse);
    }
    engine::destroy(clone, destroytime);
    engine::destroy(gameObject());
}
