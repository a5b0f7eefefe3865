/*
 * Chains two tweens: start runs a straight one to the first path point, and its completion calls
 * move, which starts the looping one over the whole path. Both durations are distance divided by
 * speed, so the approach and the walk keep the same pace.
 */
#include "combat/control/movable_object.h"

#include "platform/tween/tweens.h"

void MovableObject::reflect(engine::TypeBuilder<MovableObject>& t) {
    t.field("speed", &MovableObject::speed);
    t.field("points", &MovableObject::points);
    t.field("loopType", &MovableObject::loopType);
    t.field("childs", &MovableObject::childs);
    t.method("move", &MovableObject::move);
    t.method("stopMove", &MovableObject::stopMove);
}

void MovableObject::start() {
    childs.clear();
    if (points)
        for (int i = 0; i < points->childCount(); ++i) childs.emplace_back(points->getChild(i));
    if (childs.empty()) {
        engine::Log::warning("Mover \"" + gameObject()->name() + "\" has no path points; it stays put");
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds,
    // before the division below.
    if (!(speed > 0)) {
        engine::Log::warning("Mover \"" + gameObject()->name() + "\" has no positive speed; it stays put");
        return;
    }
    engine::Vec3 first = childs.front()->position();
    float seconds = glm::length(first - transform()->position()) / speed;
    // From 6 units away at speed 2 this takes 3 seconds. The completion holds a Ref and tests it,
    // in case the component is gone by then.
    engine::Tweens::move(transform(), first, seconds)
        .ease(engine::Ease::Linear)
        .onComplete([self = engine::Ref<MovableObject>(this)] {
            if (self) self->move();
        });
}

float MovableObject::distance(const std::vector<engine::Ref<engine::Transform>>& path) {
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i - 1] && path[i]) total += glm::length(path[i]->position() - path[i - 1]->position());
    return total;
}

void MovableObject::move() {
    std::vector<engine::Vec3> world;
    for (const auto& p : childs)
        if (p) world.push_back(p->position());
    float length = distance(childs);
    if (world.size() < 2 || !(length > 0) || !(speed > 0)) return; // one point: it arrived and stays
    engine::Tweens::movePath(transform(), world, length / speed).ease(engine::Ease::Linear).loops(-1, loopType);
}

// The tweens act on the transform, not on this component, so they are killed first; removing the
// component alone would not be what ends the walk.
void MovableObject::stopMove() {
    engine::Tweens::kill(gameObject());
    engine::destroy(this);
}
