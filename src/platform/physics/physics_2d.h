#pragma once
// World-wide physics settings and queries. Positions and distances in world units.
//
// Settings (assets/settings.json, read when the physics world is first used after a start or a
// World::reset):
//   "physics": {"unitsPerMeter": 100, "gravity": [0, -981], "queriesHitTriggers": true}
//   "layers": 32 names;
//   "collisionMatrix": an array of up to 32 integers, entry i the bit mask of the layers that
//   layer i collides with (missing entries: all). Two layers collide when both entries agree.
// Queries see the world as the last step (or the last body change) left it.
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <limits>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    /// Of the cast's length, 0..1.
    float fraction = 0;
    /// World units from the origin.
    float distance = 0;
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

struct ContactFilter2D {
    int layerMask = -1;
    bool useTriggers = false;
};

struct ColliderDistance2D {
    /// Negative while the colliders overlap (the depth of the overlap).
    float distance = 0;
    /// Closest points on A and on B; pointA = pointB + normal · distance.
    Vec2 pointA{0, 0};
    Vec2 pointB{0, 0};
    /// Unit vector from B towards A (for overlapping shapes: the way to push A out).
    Vec2 normal{0, 0};
    bool isValid = false;
};

class Physics2D {
public:
    /// world units/s².
    static Vec2 gravity();
    static void setGravity(Vec2 gravity);
    static float unitsPerMeter();
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The first collider along the ray; an empty hit when none.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, int layerMask = -1);
    /// Every collider along the ray, nearest first (one hit per collider).
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                int layerMask = -1);
    static std::vector<Collider2D*> overlapCircleAll(Vec2 point, float radius, int layerMask = -1);
    static Collider2D* overlapPoint(Vec2 point, int layerMask = -1);
    static std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = -1);
    /// Colliders overlapping `collider` (itself excluded) that pass the filter; fills `results`
    /// and returns how many.
    static int overlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results);
    static ColliderDistance2D distance(const Collider2D& a, const Collider2D& b);

    /// Contacts between the two colliders are dropped (at once, touching ones included) or
    /// allowed again.
    static void ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider2D& a, const Collider2D& b);
    static void ignoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool getIgnoreLayerCollision(int layer1, int layer2);
    /// The layers that `layer` collides with.
    static int getLayerCollisionMask(int layer);
    static void setLayerCollisionMask(int layer, int mask);
};

} // namespace engine
