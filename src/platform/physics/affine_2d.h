#pragma once
// The 2D part of a transform chain as a 2×3 matrix, and its split into a rigid pose (what a
// Box2D body can hold) plus a signed scale (what the shapes absorb). Internal to physics.
#include "platform/core/math.h"

namespace engine {
class Transform;

namespace physics {

/// x' = a·x + c·y + tx, y' = b·x + d·y + ty (columns are the images of the x and y axes).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float det() const { return a * d - b * c; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse; a collapsed axis (determinant 0) gives the zero matrix rather than infinities.
    Affine2D inverse() const {
        float dt = det();
        if (dt == 0.0f) return {0, 0, 0, 0, 0, 0};
        float i = 1.0f / dt;
        Affine2D r{d * i, -b * i, -c * i, a * i, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    static Affine2D rigid(Vec2 p, float angleRad) {
        float cs = std::cos(angleRad), sn = std::sin(angleRad);
        return {cs, sn, -sn, cs, p.x, p.y};
    }
    bool nearlyEquals(const Affine2D& o, float eps) const {
        return std::fabs(a - o.a) <= eps && std::fabs(b - o.b) <= eps && std::fabs(c - o.c) <= eps &&
               std::fabs(d - o.d) <= eps && std::fabs(tx - o.tx) <= eps * 100 && std::fabs(ty - o.ty) <= eps * 100;
    }
};

/// The local placement of one transform (its parent's space ← its own), xy only.
Affine2D localAffine(const Transform& t);
/// The same with the local position given (an element's, worked out from its parent's rectangle).
Affine2D localAffineAt(const Transform& t, const Vec3& localPosition);
/// Own space → world; `signX` gets the sign of the product of the local x scales up the chain.
Affine2D worldAffine(const Transform& t, float* signX = nullptr);

/// A rigid pose in world units and radians plus the signed scale left over:
/// world = rigid(position, angle) · diag(scale.x, scale.y). The sign of the x scale follows the
/// chain's x scales, so an object mirrored by a negative x scale keeps its own angle.
struct Frame2D {
    Vec2 position{0, 0};
    float angle = 0;
    Vec2 scale{1, 1};
};
Frame2D decompose(const Affine2D& m, float signX);
/// The angle decompose reads, without the rest.
float angleOf(const Affine2D& m, float signX);
/// The frame of a transform's world placement.
Frame2D frameOf(const Transform& t);

} // namespace physics
} // namespace engine
