#include "platform/physics/affine_2d.h"

#include "platform/core/transform.h"

namespace engine::physics {

Affine2D localAffine(const Transform& t) {
    // The upper-left 2×2 of the rotation matrix, as transformPoint projects onto xy.
    Quat q = t.localRotation();
    float r00 = 1 - 2 * (q.y * q.y + q.z * q.z), r10 = 2 * (q.x * q.y + q.z * q.w);
    float r01 = 2 * (q.x * q.y - q.z * q.w), r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    Vec3 s = t.localScale();
    Vec3 p = t.localPosition();
    return {r00 * s.x, r10 * s.x, r01 * s.y, r11 * s.y, p.x, p.y};
}

Affine2D worldAffine(const Transform& t, float* signX) {
    Affine2D m = localAffine(t);
    float sx = t.localScale().x < 0 ? -1.0f : 1.0f;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        m = localAffine(*p) * m;
        if (p->localScale().x < 0) sx = -sx;
    }
    if (signX) *signX = sx;
    return m;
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
