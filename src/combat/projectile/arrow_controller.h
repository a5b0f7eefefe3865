#pragma once
// Every arrow and thrown weapon of a duel: a cloned template whose root carries this component,
// a RectTransform, a Rigidbody2D, its colliders and a disabled FixedJoint2D (optionally an
// Animator with the triggers "shot", "fixed" and "firstCollide", trails and particle children).
//
// The shooter clones the template below the duel canvas, turns it to the shot angle, asks for
// the launch speed that reaches its aim point (angleToSpeedToDestination) and launches it (shot).
// It then flies under the physics gravity, turning its nose into its path with a torque. On a
// contact it either glances off or sticks: pushed in by its piercing depth, made a child of what
// it hit, no longer simulated, and onHit is raised once with its damage.
//
// Units: positions, lengths and speeds in world units of the duel canvas (speeds per second);
// angles in degrees counter-clockwise from +x; times in seconds of game time.
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class StickmanArcherController;

class ArrowController : public engine::Component {
public:
    enum class ArrowStatus : int32_t {
        idle = 0,       // created; the body is not simulated
        simulating = 1, // in flight
        fixedjoint = 2, // stuck
    };

    /// (damage, the projectile, the contact as the projectile saw it).
    using ArrowEvent = engine::Event<float, ArrowController*, const engine::Collision2D&>;

    /// One world pose of a transform, taken when the status is made.
    struct TransformStatus {
        engine::Vec3 position{0, 0, 0};
        engine::Quat rotation{1, 0, 0, 0};
        TransformStatus() = default;
        explicit TransformStatus(const engine::Transform* transform);
    };

    /// The last few poses of a transform, oldest first.
    struct TransformRecord {
        std::vector<TransformStatus> statuses;
        engine::Ref<engine::Transform> transform;
        /// Every slot starts as the transform's current pose.
        TransformRecord(int length, engine::Transform* transform);
        /// Drops the oldest pose and appends the transform's current one.
        void updateRecord();
    };

    // Authored fields, in the order the templates know them.
    int32_t weaponID = 0;
    bool arrowFixedIsTrigger = true;
    /// Skips every contact filter and the bounce test: always sticks.
    bool forceFixed = false;
    /// The piercing depth ignores the impact strength.
    bool alwaysMaxPiercing = false;
    /// Divides the bounce threshold 0.1; infinite never bounces, 0 always bounces.
    float sharpness = 1.0f;
    /// Piercing depth as a fraction of the projectile's length.
    float piercing = 0.3f;
    float lifeTime = 10.0f;
    /// Seconds after the launch (and again after sticking) until the projectile destroys itself;
    /// negative: never.
    float destroyDelay = 0.0f;
    /// Cap of the speed angleToSpeedToDestination answers (world units/s).
    float maxForce = 800.0f;
    /// Objects with these tags that are active when the projectile starts never collide with it.
    std::vector<std::string> ignoreTags;
    /// Contacts with colliders or bodies tagged so are left to the physics: no sticking.
    std::vector<std::string> collidableTags;
    /// Raised once, when the projectile sticks.
    ArrowEvent onHit;
    /// Sticking restores the last recorded rotation and applies the piercing push.
    bool refixPosition = true;
    float damage = 100.0f;
    /// Gain of the nose-turning torque.
    float torqueScale = 150.0f;
    /// Impact speed (world units/s) at which the impact strength reaches 1.
    float maxVelocity = 800.0f;
    engine::Ref<engine::AudioClip> arrowShotSound;
    engine::Ref<engine::AudioClip> arrowFixedSound;
    engine::Ref<engine::AudioClip> arrowFixedDamageSound;
    /// Multiplies the body's gravity scale once, at creation; the launch speed grows by its
    /// square root, so the path for a given speed stays the same and only its timing changes.
    float gravityScale = 1.0f;

    // Run-time state.
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    /// The fighter body behind a shield this projectile touched; its hits are ignored from then on.
    engine::Ref<StickmanArcherController> ignoreArcher;
    ArrowStatus status = ArrowStatus::idle;
    engine::Ref<engine::Animator> anim;
    /// The last three poses (made when the projectile is created).
    std::optional<TransformRecord> record;
    engine::Ref<engine::AudioSource> audioSource;
    float _realGravityScale = std::numeric_limits<float>::quiet_NaN();
    /// True only while a contact is being handled.
    bool collisionChecking = false;
    bool firstCollide = false;
    engine::RoutineHandle destroyCoroutine;

    /// Colliders of every projectile alive (their inactive children's too); nobody reads it.
    static std::vector<engine::Ref<engine::Collider2D>>& arrowsCollider();
    /// Empties arrowsCollider (tests call it in SetUp; World::reset does not know it).
    static void resetStatics();

    // Cached lookups on the projectile's root (looked up again once the cache is empty or dead).
    engine::RectTransform* rectTransform();
    engine::Rigidbody2D* rigidBody();
    /// The body's effective gravity scale; also answers on a template that was never created.
    float realGravityScale();

    // Launch.
    void shot(float speed);
    /// Launches, then advances the start pose by `forceTime` seconds of free flight.
    void shot(float speed, float forceTime);

    // Launch-speed solver.
    /// Speed along `angle` from this projectile's rectangle centre that passes through
    /// `destPos`; NaN when destPos has a NaN coordinate or no speed along that angle reaches it.
    float angleToSpeedToDestination(float angle, engine::Vec3 destPos);
    /// The same from `startPoint` with given gravity scales; draws a red debug line for 5 s.
    float angleToSpeedToDestination(float angle, engine::Vec3 startPoint, engine::Vec3 destPos, float rigidGravityScale,
                                    float gravityMultiplier);
    /// Launch velocity along `forceVector` that covers the displacement `dest` under the constant
    /// acceleration `accleration`; NaN components when none does.
    static engine::Vec2 getForceByVector(engine::Vec2 forceVector, engine::Vec2 dest, engine::Vec2 accleration);
    /// { position after `time`, velocity after `time` } of free flight.
    static std::array<engine::Vec2, 2> getPositionAfterTime(engine::Vec2 position, engine::Vec2 velocity,
                                                            engine::Vec2 acceleration, float time);
    static float sAfterTime(float s, float v, float a, float t) { return s + v * t + 0.5f * a * t * t; }
    static float velocityAfterTime(float v, float a, float t) { return v + a * t; }

    // Contacts.
    /// Filters, stick-or-bounce test and sticking for one contact.
    void hit(const engine::Collision2D& coll);
    /// The first point on the ray from `from` to `to` where it meets a collider of `target`;
    /// `to` when it meets none.
    engine::Vec2 getHitPoint(engine::Vec2 from, engine::Vec2 to, engine::GameObject* target);
    /// Makes this a stuck projectile: layer 13, no joints, bodies not simulated.
    void Fixed(engine::Collider2D* collider);
    void Idle();
    void ignoreTagsCollision(const std::vector<std::string>& tags);
    /// The projectile's colliders, inactive children included.
    std::vector<engine::Collider2D*> getColliders();
    /// `origin` - `param` wrapped into [-180, 180).
    static float offsetOfAngle(float param, float origin);

    // Self-destruction.
    /// Replaces any pending self-destruction by one `time` seconds from now.
    void invokeDestroy(float time);
    void stopDestroy();
    engine::Routine Destroy(float time);
    engine::Routine autoDestroy(float time);

    // Particle children, by path below the projectile (authored clips call these).
    void startParticle(std::string name);
    void stopParticle(std::string name);
    void stopParticleDelay(std::string name);
    void stopParticleDelay0p2(std::string name);
    void stopParticleDelay0p1(std::string name);

    static float outInfinity(float value);
    void enableTrigger(bool) {}

    static void reflect(engine::TypeBuilder<ArrowController>& t);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onCollisionEnter2D(const engine::Collision2D& coll) override;
    void onJointBreak2D(engine::Joint2D& joint) override;

private:
    /// The point where the ray first meets a collider of `target`, if it does.
    std::optional<engine::Vec2> findHitPoint(engine::Vec2 from, engine::Vec2 to, engine::GameObject* target) const;
    /// False when the contact must be left to the physics (filters of the hit test).
    bool passesFilters(const engine::Collision2D& coll);
    void stopParticleAfter(const std::string& name, float seconds);
    /// Logs once per projectile that the template lacks a part it needs.
    void reportMissing(const char* what);

    std::vector<engine::Ref<engine::Collider2D>> ownColliders_;
    bool reportedMissing_ = false;
};
