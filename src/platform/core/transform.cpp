/*
 * Converts placements between a transform's own space and world space by walking the parent chain
 * on each call; no world matrix is kept. Going out, each level applies scale, rotation, then
 * translation, from this transform up to the root; coming back, the steps are undone from the root
 * down. World setters convert into the parent's space and end in the local setters, which advance
 * the change clock.
 */
#include "platform/core/transform.h"

#include "platform/core/type_registry.h"

namespace engine {
namespace {
Vec3 safeDivide(const Vec3& v, const Vec3& s) {
    return {math::safeDivide(v.x, s.x), math::safeDivide(v.y, s.y), math::safeDivide(v.z, s.z)};
}
} // namespace

void Transform::reflect(TypeBuilder<Transform>& t) {
    t.field("position", &Transform::localPosition_);
    t.field("rotation", &Transform::localRotation_);
    t.field("scale", &Transform::localScale_);
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markChanged();
    onLocalChanged();
}
void Transform::setLocalRotation(const Quat& q) {
    // Normalised on every write, so repeated small turns, as rotateZ multiplies them up, do not
    // drift away from unit length.
    localRotation_ = glm::normalize(q);
    markChanged();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markChanged();
    onLocalChanged();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    gameObject()->setParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::getChild(int index) const {
    GameObject* c = gameObject()->child(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    GameObject* c = gameObject()->findChild(path);
    return c ? c->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    Vec3 p = local;
    // Starts at this transform itself, so `local` is in its own space. With this one at x 3 and a
    // parent at x 10 with scale 2, x 1 becomes 4, then 18.
    for (const Transform* t = this; t; t = t->parent())
        p = t->localPosition() + t->localRotation_ * (t->localScale_ * p);
    return p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    Vec3 p = world;
    const Transform* chain[64];
    int n = 0;
    for (const Transform* t = this; t && n < 64; t = t->parent()) chain[n++] = t;
    // Links lead only upward, so the chain is gathered first and undone from its last entry down.
    // The 18 of transformPoint's example gives (18 - 10) / 2 = 4, then 4 - 3 = 1.
    for (int i = n - 1; i >= 0; --i) {
        const Transform* t = chain[i];
        p = safeDivide(glm::inverse(t->localRotation_) * (p - t->localPosition()), t->localScale_);
    }
    return p;
}

Vec3 Transform::transformVector(const Vec3& local) const {
    Vec3 v = local;
    for (const Transform* t = this; t; t = t->parent()) v = t->localRotation_ * (t->localScale_ * v);
    return v;
}

Vec3 Transform::inverseTransformVector(const Vec3& world) const {
    Vec3 v = world;
    const Transform* chain[64];
    int n = 0;
    for (const Transform* t = this; t && n < 64; t = t->parent()) chain[n++] = t;
    for (int i = n - 1; i >= 0; --i) v = safeDivide(glm::inverse(chain[i]->localRotation_) * v, chain[i]->localScale_);
    return v;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition()) : localPosition();
}

void Transform::setPosition(const Vec3& world) {
    Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent(); t; t = t->parent()) q = t->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quat& world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left;
    // quaternion products do not commute.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent(); t; t = t->parent()) s *= t->localScale_;
    return s;
}

} // namespace engine
