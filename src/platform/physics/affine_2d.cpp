#include "platform/physics/affine_2d.h"

#include "platform/core/rect_transform.h"
#include "platform/core/transform.h"

namespace engine::physics {

namespace {} // namespace

Affine2D localAffineAt(const Transform& t, const Vec3& p) {
    // The upper-left 2×2 of the rotation matrix, as transformPoint projects onto xy.
    Quat q = t.localRotation();
    float r00 = 1 - 2 * (q.y * q.y + q.z * q.z), r10 = 2 * (q.x * q.y + q.z * q.w);
    float r01 = 2 * (q.x * q.y - q.z * q.w), r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    Vec3 s = t.localScale();
    return {r00 * s.x, r10 * s.x, r01 * s.y, r11 * s.y, p.x, p.y};
}

namespace {

/// Deeper chains than this take the level-by-level way.
constexpr size_t kMaxChain = 64;

} // namespace

Affine2D localAffine(const Transform& t) { return localAffineAt(t, t.localPosition()); }

// An element's local position and rectangle follow from its parent's rectangle, which follows
// from the grandparent's, and so on up. Asked level by level that chain is walked once per
// level; walking down from the root carries each parent's rectangle instead.

Affine2D worldAffine(const Transform& t, float* signX) {
    const Transform* chain[kMaxChain]; // chain[0] is t, the last one the root
    size_t depth = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (depth == kMaxChain) {
            depth = 0;
            break;
        }
        chain[depth++] = p;
    }
    float sx = t.localScale().x < 0 ? -1.0f : 1.0f;
    if (depth == 0) {
        Affine2D m = localAffine(t);
        for (const Transform* p = t.parent(); p; p = p->parent()) {
            m = localAffine(*p) * m;
            if (p->localScale().x < 0) sx = -sx;
        }
        if (signX) *signX = sx;
        return m;
    }
    Affine2D local[kMaxChain];
    Rect parentRect{}; // the rectangle of the level above, while that is an element
    bool parentIsRect = false;
    for (size_t i = depth; i-- > 0;) {
        const Transform* tr = chain[i];
        if (const auto* rt = dynamic_cast<const RectTransform*>(tr)) {
            const Rect within = parentIsRect ? parentRect : Rect{};
            local[i] = localAffineAt(*tr, rt->localPositionWithin(within));
            parentRect = rt->rectWithin(within);
            parentIsRect = true;
        } else {
            local[i] = localAffineAt(*tr, tr->localPosition());
            parentIsRect = false;
        }
    }
    // Composed from the object up, in the same order as always, for the same rounding.
    Affine2D m = local[0];
    for (size_t i = 1; i < depth; ++i) {
        m = local[i] * m;
        if (chain[i]->localScale().x < 0) sx = -sx;
    }
    if (signX) *signX = sx;
    return m;
}

float angleOf(const Affine2D& m, float signX) {
    if (m.a != 0 || m.b != 0) return std::atan2(signX * m.b, signX * m.a);
    return m.c != 0 || m.d != 0 ? std::atan2(-m.c, m.d) : 0.0f; // collapsed x axis: from the y axis
}

Frame2D decompose(const Affine2D& m, float signX) {
    Frame2D f;
    f.position = {m.tx, m.ty};
    float len = std::sqrt(m.a * m.a + m.b * m.b);
    if (len > 0) {
        f.angle = std::atan2(signX * m.b, signX * m.a);
        f.scale.x = signX * len;
        f.scale.y = m.det() / f.scale.x;
    } else {
        // Collapsed x axis: read the angle from the y axis instead.
        float leny = std::sqrt(m.c * m.c + m.d * m.d);
        f.angle = leny > 0 ? std::atan2(-m.c, m.d) : 0.0f;
        f.scale = {0, leny};
    }
    return f;
}

} // namespace engine::physics

namespace engine::physics {
Frame2D frameOf(const Transform& t) {
    float signX = 1;
    Affine2D m = worldAffine(t, &signX);
    return decompose(m, signX);
}
} // namespace engine::physics
