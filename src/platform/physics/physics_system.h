#pragma once
// The physics world behind the components: owns the Box2D world, keeps the bodies, colliders and
// joints that are in it, runs the fixed step (transform sync in, step, pose write-back, contact,
// trigger and joint-break delivery) and answers the queries. Internal to the physics area;
// game code uses Rigidbody2D, the colliders, the joints and Physics2D.
//
// The lists hold plain pointers: a component is listed from its onEnable to its onDisable, which
// the lifecycle guarantees before it is destroyed. Box2D is never touched from inside its own
// callbacks: contacts are recorded during the step and delivered after it, from a snapshot.
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/affine_2d.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Collider2D;
class Rigidbody2D;
class Joint2D;
class GameObject;
class Component;

namespace physics {

struct ContactRecord {
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    bool trigger = false;
    bool dropped = false; // an exit taken back when the pair touched again in the same step
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;
    Vec2 velocityA{0, 0}, velocityB{0, 0}; // world units/s, before the solver
    /// Points of every touching shape pair of the two colliders (a capsule has three shapes).
    static constexpr int MaxPoints = 8;
    int pointCount = 0;
    Vec2 points[MaxPoints];
    Vec2 normals[MaxPoints];           // from A towards B
    float separations[MaxPoints] = {}; // world units
};

class PhysicsSystem : private b2ContactListener, private b2ContactFilter, private b2DestructionListener {
public:
    static PhysicsSystem& get();

    /// The Box2D world, made (and the settings read) on first use after a start or reset.
    b2World& world();
    float unitsPerMeter();
    float metersPerUnit() { return 1.0f / unitsPerMeter(); }
    Vec2 gravity();
    void setGravity(Vec2 g);
    bool queriesHitTriggers();
    void setQueriesHitTriggers(bool hit);

    // Components entering and leaving the world.
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    /// Type, flags, damping, gravity scale and mass of an existing body from its settings.
    void applyBodySettings(Rigidbody2D& rb);
    void refreshMass(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void rebuildCollider(Collider2D& c);
    void refreshMaterial(Collider2D& c);
    void forgetCollider(int instanceId);
    void addJoint(Joint2D& j);
    void removeJoint(Joint2D& j);
    void recreateJoint(Joint2D& j);
    /// A static body at the origin, for joints without a connected body.
    b2Body* groundBody();

    // Filtering.
    bool layersCollide(int layer1, int layer2);
    std::uint32_t layerMask(int layer);
    void setLayerMask(int layer, std::uint32_t mask);
    void setIgnore(const Collider2D& a, const Collider2D& b, bool ignore);
    bool isIgnored(const Collider2D& a, const Collider2D& b) const;
    /// Every fixture gets its contacts filtered again at the next step.
    void refilter(Collider2D& c);

    /// Frame hooks.
    void fixedStep();
    void sceneUnloading();
    void reset();

    /// The object-space → body-frame mapping a collider would be built with now.
    Affine2D relativeToBody(const Collider2D& c, const Rigidbody2D* rb);

    Ref<Collider2D> pointerTarget;

private:
    PhysicsSystem() = default;
    void ensureSettings();
    void readSettings();

    void attach(Collider2D& c);
    void detach(Collider2D& c);
    Rigidbody2D* nearestBody(const Collider2D& c) const;
    bool attachmentStillValid(const Collider2D& c) const;
    void tryCreateJoint(Joint2D& j);
    void sortBodies();
    /// The body transform's world matrix of this step, built on the body above when its chain
    /// is as sorted.
    const Affine2D& stepWorldOf(Rigidbody2D& rb);
    /// The placement of `objects` (listed from the lowest up, the top one a child of `above`'s
    /// object) relative to `above`'s transform, elements laid out from the rectangles above them;
    /// the lowest one's rectangle and the sign of the x scales along the way come back too.
    Affine2D chainBelow(const Rigidbody2D& above, const GameObject* const* objects, size_t count, float* sign,
                        Rect* rect = nullptr, bool* isRect = nullptr) const;

    /// Followers moved by their transforms wake the sleeping bodies they land on or pass.
    bool anySleeper() const;
    bool shapesBox(b2Body* body, b2AABB* box) const;
    void wakeSleepers(b2Body* mover, b2AABB swept);
    void syncBodiesIn(float dt);
    /// A kinematic body's velocity towards its move target; constrained axes held.
    void syncVelocities(Rigidbody2D& rb, float dt);
    void syncCollidersIn();
    /// A collider that moved or changed layer: its body found again, its shapes rebuilt if their
    /// place on the body changed, its filtering redone.
    void syncCollider(Collider2D* c, float metersPerUnit);
    void writeBodiesBack();
    /// The world matrix of the body's parent transform now, built on the body above when that
    /// one was just written back.
    Affine2D parentWorldAfterWrites(const Rigidbody2D& rb, const Transform& parent, float* sign) const;
    void collectStays();
    void checkJointBreaks(float dt);
    void deliver();
    void deliverRecord(const ContactRecord& r);
    /// Whether a component on either side (or on a body above it) handles this kind of contact.
    bool listened(b2Fixture* fa, b2Fixture* fb, ContactRecord::Kind kind) const;
    /// Fills the parts shared by every record; false when nobody on either side could listen.
    bool prepareRecord(ContactRecord& r, b2Fixture* fa, b2Fixture* fb, ContactRecord::Kind kind);

    // Fast bodies against moving bodies and triggers (physics_system_sweeps.cpp): Box2D sweeps
    // a dynamic body against static and kinematic shapes only, so the engine sweeps its
    // continuous bodies from their pose before the step to the pose after it.
    /// The continuous bodies of this step, and the pose before the step of every moving body.
    void rememberSweepStarts();
    /// Box2D's bullet mode for a continuous body held by joints, only in the steps where a
    /// moving solid body lies near its path.
    void chooseContinuousSolver(float dt);
    /// The body's motion over the step just taken, from the pose remembered before it.
    b2Sweep sweepOf(b2Body* b) const;
    /// A free continuous body that met a moving solid one inside the step is put where it first
    /// touched it; Box2D reports and resolves the touch from the next step on.
    void sweepFreeBodiesThroughMovers();
    void sweepBulletsThroughTriggers();

    // Box2D callbacks: record only.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    void record(b2Contact* contact, ContactRecord::Kind kind);
    /// Adds the contact's manifold points to r, oriented from r.a towards r.b.
    void addPoints(ContactRecord& r, b2Contact* contact);
    /// Touching shape pairs between the colliders of the two fixtures, 0 if none.
    int touchingShapes(const Collider2D& a, const Collider2D& b) const;
    /// Drops the counts of a collider whose shapes left the world.
    void forgetTouches(const Collider2D& c);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    bool settingsRead_ = false;
    float unitsPerMeter_ = 100.0f;
    Vec2 gravity_{0, -981.0f};
    bool queriesHitTriggers_ = true;
    std::uint32_t layerMasks_[32];

    std::vector<Rigidbody2D*> bodies_;
    bool bodiesUnsorted_ = false;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> pendingAttach_;
    std::vector<Joint2D*> joints_;

    std::unordered_set<std::uint64_t> ignoredPairs_;
    std::unordered_map<int, std::vector<int>> ignorePartners_;

    std::vector<ContactRecord> records_;
    // Box2D reports shape pairs, the components hear collider pairs: per pair of collider
    // instance ids (smaller first), how many of their shape pairs touch. Enter on the first,
    // exit on the last, one stay per step while any touch.
    std::unordered_map<std::uint64_t, int> touching_;
    // Pairs whose enter came in this step (no stay for them), with the index of the enter
    // record in records_ (npos when nobody listens) so later shapes add their points to it.
    std::unordered_map<std::uint64_t, std::size_t> enteredThisStep_;
    // Pairs that let go during this step, with the index of their exit record (npos when
    // nobody listens): Box2D's continuous solver may part and rejoin a pair several times in
    // one step, which the components hear as no more than one enter and one exit.
    std::unordered_map<std::uint64_t, std::size_t> exitedThisStep_;
    std::vector<Ref<Joint2D>> brokenJoints_;
    bool stepping_ = false;
    // The colliders' stepHooks_ hold from the sync to the delivery of a step; the contacts
    // Box2D reports in between look there rather than at the objects.
    bool hooksFresh_ = false;
    bool anyStayHook_ = true;                // some collider's side handles a stay
    bool sleepersAround_ = false;            // some body slept when this step's sync began
    std::uint32_t syncStamp_ = 0;            // counts the syncs, for the per-step world matrices
    std::uint32_t writeStamp_ = 0;           // counts the write-backs
    std::vector<Rigidbody2D*> sweepBullets_; // the bullets of the current step
    std::uint32_t sweepStamp_ = 0;           // counts the steps with bullets
    std::vector<b2Fixture*> sweepCandidates_;
    std::vector<Collider2D*> triggers_;      // colliders in the world with trigger shapes
    std::vector<ContactRecord> stayScratch_; // kept between steps to spare the allocations
    std::unordered_map<std::uint64_t, std::size_t> stayIndex_;
};

/// The contact_hooks bits the component's type handles (the engine's own transform and physics
/// components handle none).
unsigned contactHooksOf(const Component* c);
/// The bits any component of the object handles.
unsigned contactHooksOn(const GameObject* go);
/// The object's body in the world, found by registered type (no casts on the per-step paths).
Rigidbody2D* bodyOn(const GameObject* go);
/// One key for an unordered pair of instance ids.
std::uint64_t pairKey(int a, int b);
/// Destroyed, or waiting to be destroyed with its object or an ancestor.
bool isGoing(const Component* c);

} // namespace physics
} // namespace engine
