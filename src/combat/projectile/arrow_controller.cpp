/*
 * Flies a projectile and decides what a contact does to it. Creation parks the body unsimulated,
 * and shot gives it a velocity. While it is simulating, update records recent poses and steers the
 * nose. A contact passes from onCollisionEnter2D to hit, which filters it, finds the entry point
 * on the recorded path, weighs speed against alignment, and either returns or attaches the
 * projectile and raises onHit. The status field gates these steps, so shot must run before a
 * contact can stick. The speed solver and shot share the gravityScale convention and must change
 * together.
 */
#include "combat/projectile/arrow_controller.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/items/shield_controller.h"
#include "foundation/tweens/tween_action.h"
#include "foundation/utilities/uni_go_func.h"
#include "foundation/utilities/universal_func.h"
#include "platform/anim/particle_system.h"
#include "platform/assets/resources.h"
#include "platform/core/static_resets.h"
#include "platform/physics/fixed_joint_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/debug_draw.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
/// Where a stuck projectile lives, so that nothing in flight collides with it any more.
constexpr int kArrowFixedLayer = 13;
// Three poses give hit a short path to extrapolate; it reads only the oldest and the newest.
constexpr int kRecordLength = 3;
/// Below this speed (world units/s) the nose is left alone: the direction of a slow body says
/// nothing about where it is going.
constexpr float kMinTurningSpeed = 5.0f;

/// The unit vector, or zero for a zero vector.
Vec2 unit(Vec2 v) {
    float len = glm::length(v);
    // The zero case avoids a division by zero, whose NaN would spread into the launch velocity and
    // the ray ends.
    return len > 0 ? v / len : Vec2(0, 0);
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

// --- Records ----------------------------------------------------------------------------------

ArrowController::TransformStatus::TransformStatus(const engine::Transform* t) {
    if (!t) return;
    position = t->position();
    rotation = t->rotation();
}

ArrowController::TransformRecord::TransformRecord(int length, engine::Transform* t) : transform(t) {
    // A negative length is raised to 0 first, since casting it to size_t would ask for an enormous
    // vector.
    statuses.assign(static_cast<size_t>(std::max(length, 0)), TransformStatus(t));
}

void ArrowController::TransformRecord::updateRecord() {
    // The rotation below needs at least one element, because begin() + 1 is invalid on an empty
    // vector.
    if (statuses.empty()) return;
    // Rotating moves the oldest pose to the back, where it is overwritten: A B C becomes B C A,
    // then B C D. The length never changes.
    std::rotate(statuses.begin(), statuses.begin() + 1, statuses.end());
    statuses.back() = TransformStatus(transform.get());
}

// --- Statics and lookups ----------------------------------------------------------------------

std::vector<engine::Ref<engine::Collider2D>>& ArrowController::arrowsCollider() {
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of other source files.
    static std::vector<engine::Ref<engine::Collider2D>> list;
    return list;
}

// The variable exists only so that its initialiser registers the reset during static
// initialisation; nothing reads it.
[[maybe_unused]] static const bool resetsWithWorld = engine::StaticResets::add(&ArrowController::resetStatics);

void ArrowController::resetStatics() { arrowsCollider().clear(); }

engine::RectTransform* ArrowController::rectTransform() {
    if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
    return _rectTransform.get();
}

engine::Rigidbody2D* ArrowController::rigidBody() {
    if (!_rigidBody) _rigidBody = getComponent<engine::Rigidbody2D>();
    return _rigidBody.get();
}

float ArrowController::realGravityScale() {
    // After awake the body's scale already contains gravityScale, so the cached value is returned
    // as is. Before awake the product is formed here. With a body scale of 2 and gravityScale 4
    // both routes give 8, while multiplying again after awake would give 32.
    if (!std::isnan(_realGravityScale)) return _realGravityScale;
    engine::Rigidbody2D* rb = rigidBody();
    return (rb ? rb->gravityScale() : 1.0f) * gravityScale;
}

void ArrowController::reportMissing(const char* what) {
    // One flag covers all parts, so a projectile lacking several reports only the first one found.
    if (reportedMissing_) return;
    reportedMissing_ = true;
    engine::Log::error("Projectile \"" + gameObject()->name() + "\" has no " + what + "; it cannot fly or stick");
}

// --- Lifecycle --------------------------------------------------------------------------------

void ArrowController::awake() {
    if (!arrowFixedSound) arrowFixedSound = engine::Resources::load<engine::AudioClip>("arrowConnect");
    if (!arrowShotSound) arrowShotSound = engine::Resources::load<engine::AudioClip>("shoot");

    engine::AudioSource* source = getComponentInChildren<engine::AudioSource>();
    if (!source) source = gameObject()->addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setVolume(0.4f);
    audioSource = source;

    record.emplace(kRecordLength, transform());
    anim = getComponent<engine::Animator>();

    if (!rectTransform()) reportMissing("RectTransform");
    if (!getComponent<engine::FixedJoint2D>()) reportMissing("FixedJoint2D");
    Idle();

    for (engine::Collider2D* c : getColliders()) {
        arrowsCollider().emplace_back(c);
        // A private copy of the list lets onDestroy remove exactly these entries without searching
        // the children again.
        ownColliders_.emplace_back(c);
    }

    if (engine::Rigidbody2D* rb = rigidBody()) {
        // The multiplied scale is written back to the body, so this may happen only once per
        // projectile; the result is cached for realGravityScale.
        rb->setGravityScale(rb->gravityScale() * gravityScale);
        _realGravityScale = rb->gravityScale();
    } else {
        reportMissing("Rigidbody2D");
    }
}

// The tag search runs once, so an object that appears or is tagged later still collides.
void ArrowController::start() { ignoreTagsCollision(ignoreTags); }

void ArrowController::onDestroy() {
    auto& list = arrowsCollider();
    std::erase_if(list, [this](const engine::Ref<engine::Collider2D>& entry) {
        // Entries whose collider is already gone are dropped as well, whichever projectile they
        // came from.
        if (!entry) return true;
        for (const auto& own : ownColliders_)
            if (own == entry) return true;
        return false;
    });
    ownColliders_.clear();
}

void ArrowController::update() {
    // Recording during a pause would fill all three slots with the same pose and leave hit without
    // a path to trace.
    if (engine::Time::timeScale() == 0.0f) return;
    if (status == ArrowStatus::simulating && !collisionChecking && record) record->updateRecord();
    if (collisionChecking) engine::Log::info("It Update while collider Enter");

    if (status != ArrowStatus::simulating) return;
    engine::Rigidbody2D* rb = rigidBody();
    if (!rb) return;
    Vec2 v = rb->velocity();
    float speed = glm::length(v);
    // Written as a negated comparison so that a NaN speed also returns here.
    if (!(speed > kMinTurningSpeed)) return;

    // A mirrored projectile's nose is its -x axis: compare it with the reversed velocity.
    float facing = transform()->lossyScale().x < 0 ? -1.0f : 1.0f;
    float travelAngle = UniversalFunc::vector2ToAngle(facing * v);
    float noseAngle = engine::math::eulerZ(transform()->rotation());
    // The error is travel minus nose, so a positive value asks for a counter-clockwise turn.
    float err = offsetOfAngle(noseAngle, travelAngle);
    float sign = err < 0 ? -1.0f : 1.0f;
    // Torque grows with both error and speed. An error of 30 degrees at speed 120 with torqueScale
    // 150 gives 30 / 180 * 120 * 150 = 3000.
    rb->addTorque(std::fabs(err) / 180.0f * speed * sign * torqueScale, engine::ForceMode2D::Force);
}

void ArrowController::onCollisionEnter2D(const engine::Collision2D& coll) { hit(coll); }

void ArrowController::onJointBreak2D(engine::Joint2D& joint) {
    auto* broken = dynamic_cast<engine::FixedJoint2D*>(&joint);
    if (!broken) return;
    engine::Log::info("break");

    // Back to the duel canvas: the body it was held to no longer carries it.
    engine::GameObject* parent = gameObject()->parent();
    engine::Canvas* canvas = parent ? parent->getComponentInParent<engine::Canvas>() : nullptr;
    if (canvas) gameObject()->setParent(canvas->gameObject(), true);

    // The new joint copies the broken one's settings but stays disabled, as in flight. Setting the
    // status back to simulating lets hit accept a sticking contact again.
    auto* replacement = gameObject()->addComponent<engine::FixedJoint2D>();
    replacement->setEnabled(false);
    replacement->setConnectedBody(broken->connectedBody());
    replacement->setFrequency(broken->frequency());
    replacement->setDampingRatio(broken->dampingRatio());
    replacement->setBreakForce(outInfinity(broken->breakForce()));
    replacement->setBreakTorque(outInfinity(broken->breakTorque()));
    status = ArrowStatus::simulating;
}

// --- Launch -----------------------------------------------------------------------------------

void ArrowController::shot(float speed) { shot(speed, 0.0f); }

void ArrowController::shot(float speed, float forceTime) {
    status = ArrowStatus::simulating;
    engine::Rigidbody2D* rb = rigidBody();
    if (rb) rb->setSimulated(true);
    else reportMissing("Rigidbody2D");

    engine::Transform* t = transform();
    Vec3 position = t->position();
    // Transforming a point on the local x axis includes the scale, so a mirrored projectile
    // launches along its -x side. With no rotation and x scale -1 the direction is (-1, 0).
    Vec2 direction = unit(Vec2(t->transformPoint({10, 0, 0}) - position));
    // Multiplying gravity by g and speed by the root of g keeps the path. With gravityScale 4,
    // speed 100 becomes 200 and the same arc is flown in half the time.
    Vec2 velocity = direction * speed * std::sqrt(gravityScale);
    Vec2 gravity = engine::Physics2D::gravity() * (rb ? rb->gravityScale() : 1.0f);
    auto [startPosition, startVelocity] = getPositionAfterTime(Vec2(position), velocity, gravity, forceTime);
    if (!finite(startPosition) || !finite(startVelocity)) {
        // A NaN would poison the physics world; drop the projectile where it is instead.
        engine::Log::error("Projectile \"" + gameObject()->name() + "\" got an unusable launch (speed " +
                           std::to_string(speed) + ", gravityScale " + std::to_string(gravityScale) + ", forceTime " +
                           std::to_string(forceTime) + "); it falls from rest");
        startPosition = Vec2(position);
        startVelocity = Vec2(0, 0);
    }
    t->setPosition({startPosition.x, startPosition.y, 0.0f});
    if (rb) rb->setVelocity(startVelocity);

    if (anim) anim->setTrigger("shot");
    // An enabled joint would hold the projectile back in flight.
    if (auto* joint = getComponent<engine::FixedJoint2D>()) joint->setEnabled(false);
    // This timer starts at launch; sticking replaces it with a fresh one.
    if (destroyDelay >= 0) invokeDestroy(destroyDelay);
    // The threshold looks at the speed passed in, before the gravityScale factor.
    if (speed > 20.0f && arrowShotSound && audioSource) audioSource->playOneShot(arrowShotSound);
}

// --- Launch-speed solver ----------------------------------------------------------------------

float ArrowController::angleToSpeedToDestination(float angle, Vec3 destPos) {
    if (std::isnan(destPos.x) || std::isnan(destPos.y)) return kNaN;
    Vec2 u(std::cos(angle * engine::math::Deg2Rad), std::sin(angle * engine::math::Deg2Rad));
    engine::RectTransform* rt = rectTransform();
    // The solver starts from the centre of the rectangle, which need not be the transform's
    // position; that position is used only without a RectTransform.
    Vec3 start = rt ? rt->transformPoint(Vec3(rt->rect().center(), 0.0f)) : transform()->position();
    Vec2 displacement = Vec2(destPos) - Vec2(start);
    engine::Rigidbody2D* rb = rigidBody();
    Vec2 acceleration = engine::Physics2D::gravity() * (rb ? rb->gravityScale() : 1.0f);
    Vec2 w = getForceByVector(u, displacement, acceleration);
    if (std::isnan(w.x) || std::isnan(w.y)) return kNaN;
    // The cap applies to the real launch velocity; the division then undoes the factor that shot
    // will apply. With gravityScale 4 a needed 200 is answered as 100, and shot turns it back into
    // 200. A capped speed no longer passes through destPos.
    return std::min(glm::length(w), maxForce) / std::sqrt(gravityScale);
}

float ArrowController::angleToSpeedToDestination(float angle, Vec3 startPoint, Vec3 destPos, float rigidGravityScale,
                                                 float gravityMultiplier) {
    engine::Debug::drawLine(startPoint, destPos, engine::Color::red(), 5.0f);
    if (std::isnan(destPos.x) || std::isnan(destPos.y)) return kNaN;
    Vec2 u(std::cos(angle * engine::math::Deg2Rad), std::sin(angle * engine::math::Deg2Rad));
    Vec2 displacement = Vec2(destPos) - Vec2(startPoint);
    // Only rigidGravityScale bends the path here; gravityMultiplier serves the final division
    // alone. Callers must therefore pass a rigidGravityScale that already includes the multiplier,
    // as realGravityScale returns it.
    Vec2 w = getForceByVector(u, displacement, engine::Physics2D::gravity() * rigidGravityScale);
    if (std::isnan(w.x) || std::isnan(w.y)) return kNaN;
    return std::min(glm::length(w), maxForce) / std::sqrt(gravityMultiplier);
}

Vec2 ArrowController::getForceByVector(Vec2 forceVector, Vec2 dest, Vec2 accleration) {
    // Along u the velocity is w = (k·wy, wy) with k = ux/uy; eliminating wy from the two
    // equations of motion leaves the flight time.
    float k = forceVector.x / forceVector.y;
    // For a 45 degree direction k is 1; with dest (100, 0) and acceleration (0, -10) this gives t2
    // = 20, t about 4.47 and w about (22.4, 22.4).
    float t2 = -2.0f * (dest.x - k * dest.y) / (k * accleration.y - accleration.x);
    // A negative t2 means the target cannot be reached along this direction. With dest (-100, 0)
    // in the same example t2 is -20, and the NaN root travels through w to the callers, which test
    // for it.
    float t = std::sqrt(t2);
    Vec2 w;
    w.y = dest.y / t - 0.5f * accleration.y * t;
    w.x = k * w.y;
    return w;
}

std::array<Vec2, 2> ArrowController::getPositionAfterTime(Vec2 position, Vec2 velocity, Vec2 acceleration, float time) {
    // Closed-form motion under constant acceleration; a time of 0 returns both inputs unchanged,
    // which is what the one-argument shot relies on.
    return {position + velocity * time + 0.5f * acceleration * time * time, velocity + acceleration * time};
}

// --- Contacts ---------------------------------------------------------------------------------

bool ArrowController::passesFilters(const engine::Collision2D& coll) {
    engine::Collider2D* touched = coll.collider();
    engine::Rigidbody2D* body = coll.rigidbody();
    // This runs before the tag filters, so touching a shield records its fighter even when the
    // contact itself is then rejected. Later contacts with that fighter's body are refused through
    // ignoreArcher.
    if (touched->compareTag("Shield") || (body && body->compareTag("Shield"))) {
        engine::GameObject* parent = touched->gameObject()->parent();
        ignoreArcher = parent ? parent->getComponentInChildren<StickmanArcherController>() : nullptr;
    }
    if (UniversalFunc::isExist(touched->tag(), collidableTags)) return false;
    if (body && UniversalFunc::isExist(body->tag(), collidableTags)) return false;

    StickmanArcherController* archer = touched->getComponentInParent<StickmanArcherController>();
    // The null test matters: without it, scenery with no fighter would match an empty ignoreArcher
    // and nothing could stick to it.
    if (ignoreArcher && archer == ignoreArcher.get()) return false;
    if (archer) {
        // Only a shield that is up protects: one being torn down (inactive) no longer does.
        engine::GameObject* fighterRoot = archer->gameObject()->parent();
        if (fighterRoot && fighterRoot->getComponentInChildren<ShieldController>(false)) return false;
    }
    return true;
}

void ArrowController::hit(const engine::Collision2D& coll) {
    collisionChecking = true;
    // The destructor clears the flag on every return path, so no early exit can leave update's
    // recording switched off.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{collisionChecking};

    if (!record || record->statuses.size() < 2) return;
    engine::Collider2D* touched = coll.collider();
    if (!touched) return;
    // With forceFixed the filters are not even run, so ignoreArcher is not updated either.
    if (!forceFixed && !passesFilters(coll)) return;

    // Entry point: along the recorded path, extended one record span past the newest pose.
    const TransformStatus& oldest = record->statuses.front();
    const TransformStatus& newest = record->statuses.back();
    Vec2 p0(oldest.position);
    Vec2 pn(newest.position);
    // With p0 at x = 0 and pn at x = 10 the first ray runs from 0 to 20, reaching past the newest
    // pose to a surface the projectile has only just met.
    Vec2 ahead = p0 + 2.0f * (pn - p0);
    engine::GameObject* target = touched->gameObject();
    std::optional<Vec2> entry = findHitPoint(p0, ahead, target);
    if (!entry) {
        // The second try is longer both ways: in the same example it starts at x = -20 and ends at
        // x = 100. A projectile that has not moved yields zero-length rays, so the contact point
        // below is used instead.
        Vec2 behind = ahead + 2.0f * (p0 - ahead);
        Vec2 far = p0 + 100.0f * unit(ahead - p0);
        entry = findHitPoint(behind, far, target);
    }
    if (!entry) entry = coll.contactCount() > 0 ? coll.contacts().front().point : p0;

    // Impact strength and alignment; only the line of the impact matters, not its sense.
    Vec2 c = UniGOFunc::collisionVelocity(coll);
    float impactSpeed = glm::length(c);
    // The substitute direction only avoids dividing by zero; strength is 0 at zero speed, so the
    // product is 0 whatever the alignment.
    Vec2 impactDirection = impactSpeed > 0 ? c / impactSpeed : Vec2(1, 0);
    Vec2 axis = unit(Vec2(newest.rotation * Vec3(1, 0, 0)));
    float cosine = std::clamp(std::fabs(glm::dot(impactDirection, axis)), 0.0f, 1.0f);
    float offAxis = std::acos(cosine) * engine::math::Rad2Deg; // a' in [0, 90]
    // Speeds above maxVelocity count as maxVelocity, keeping strength at 1 or less. At 400 of 800
    // it is about 0.52.
    float strength = std::pow(std::min(maxVelocity, impactSpeed) / maxVelocity, 0.95f);
    // The fourth power punishes slanted impacts: 9 degrees off axis leaves about 0.66, 45 degrees
    // only 0.0625. With sharpness 1 even a full-speed hit at 45 degrees is below the 0.1 threshold
    // and glances off.
    float alignment = std::pow((90.0f - offAxis) / 90.0f, 4.0f);
    float stickiness = strength * alignment;

    // Placed before the bounce test, so a glancing first contact fires this trigger too.
    if (!firstCollide) {
        firstCollide = true;
        if (anim) anim->setTrigger("firstCollide");
    }

    // Glancing off: the physics already resolved the contact as an ordinary collision.
    if (!forceFixed && !std::isinf(sharpness) && stickiness <= 0.1f / sharpness) return;
    // A projectile that is idle or already stuck stops here, which keeps onHit to one call per
    // sticking.
    if (status != ArrowStatus::simulating) return;

    status = ArrowStatus::fixedjoint;
    engine::Transform* t = transform();
    if (refixPosition) {
        engine::RectTransform* rt = rectTransform();
        float depthFactor = alwaysMaxPiercing ? 1.0f : stickiness;
        float length = rt ? rt->rect().width : 0.0f;
        // The x scale carries its sign, so a mirrored projectile is pushed towards its own nose.
        // Piercing 0.3, stickiness 0.5, width 100 and scale 1 give a push of 15 units.
        float push = piercing * depthFactor * length * t->lossyScale().x;
        // The recorded rotation is used because the collision response may already have turned the
        // body.
        t->setRotation(newest.rotation);
        t->setPosition(Vec3(*entry, 0.0f) + newest.rotation * Vec3(push, 0.0f, 0.0f));
    }

    // The body's object is preferred as parent, so the projectile follows the moving body even
    // when the touched collider sits on a child.
    engine::Rigidbody2D* holder = touched->attachedRigidbody();
    gameObject()->setParent(holder ? holder->gameObject() : touched->gameObject(), true);
    Fixed(touched);
    // This restarts the countdown: with a delay of 5 s and a hit 3 s after launch, the projectile
    // goes 8 s after launch.
    if (destroyDelay >= 0) invokeDestroy(destroyDelay);
    // Raised last, so listeners find the projectile already attached, with its status set and its
    // body no longer simulated.
    onHit.raise(damage, this, coll);
}

std::optional<Vec2> ArrowController::findHitPoint(Vec2 from, Vec2 to, engine::GameObject* target) const {
    Vec2 delta = to - from;
    float distance = glm::length(delta);
    // The negated comparison rejects a NaN length as well as a zero one.
    if (!target || !(distance > 0) || !finite(delta)) return std::nullopt;
    // Other objects along the ray are passed over rather than blocking it. The collider must sit
    // on the target object itself; one on a child does not match.
    for (const engine::RaycastHit2D& h : engine::Physics2D::raycastAll(from, delta, distance))
        if (h.collider && h.collider->gameObject() == target) return h.point;
    return std::nullopt;
}

Vec2 ArrowController::getHitPoint(Vec2 from, Vec2 to, engine::GameObject* target) {
    // A miss looks the same as a hit exactly at `to`, which is why hit calls findHitPoint and can
    // tell when to try its fallbacks.
    return findHitPoint(from, to, target).value_or(to);
}

void ArrowController::Fixed(engine::Collider2D* collider) {
    status = ArrowStatus::fixedjoint;
    if (anim) anim->setTrigger("fixed");
    if (audioSource) {
        // Surfaces without a body, and a null collider, get the plain sound. A hit on a body uses
        // the damage sound, which has no default from awake, so it is silent when unset.
        if (!collider || !collider->attachedRigidbody()) {
            if (arrowFixedSound) audioSource->playOneShot(arrowFixedSound);
        } else if (arrowFixedDamageSound) {
            audioSource->playOneShot(arrowFixedDamageSound);
        }
    }
    gameObject()->setLayer(kArrowFixedLayer);
    // A stuck projectile rides on its parent's transform: no joint, no simulated body.
    for (engine::Joint2D* joint : getComponents<engine::Joint2D>()) {
        // Disabling comes first, so the joint is off whatever moment its destruction takes effect.
        joint->setEnabled(false);
        engine::destroy(joint);
    }
    for (engine::Rigidbody2D* rb : getComponents<engine::Rigidbody2D>()) rb->setSimulated(false);
}

void ArrowController::Idle() {
    // Going idle does not cancel a pending self-destruction; stopDestroy does that.
    status = ArrowStatus::idle;
    if (engine::Rigidbody2D* rb = rigidBody()) rb->setSimulated(false);
    if (auto* joint = getComponent<engine::FixedJoint2D>()) joint->setEnabled(false);
}

void ArrowController::ignoreTagsCollision(const std::vector<std::string>& tags) {
    std::vector<engine::Collider2D*> own = getColliders();
    for (engine::Collider2D* mine : own)
        for (const std::string& tag : tags)
            for (engine::GameObject* go : engine::Scenes::findObjectsWithTag(tag))
                for (engine::Collider2D* theirs : go->getComponents<engine::Collider2D>())
                    if (theirs != mine) engine::Physics2D::ignoreCollision(*mine, *theirs, true);
}

std::vector<engine::Collider2D*> ArrowController::getColliders() {
    return getComponentsInChildren<engine::Collider2D>(true);
}

// The helper takes its arguments in the opposite order. A nose at 350 and a travel angle of 10
// give 20, the short way round, not -340.
float ArrowController::offsetOfAngle(float param, float origin) { return UniversalFunc::offsetOfAngle(origin, param); }

// --- Self-destruction -------------------------------------------------------------------------

void ArrowController::invokeDestroy(float time) {
    // Stopping the old routine first leaves one timer at most; otherwise the earlier one would
    // still destroy the projectile at its own time.
    stopDestroy();
    destroyCoroutine = startRoutine(Destroy(time));
}

void ArrowController::stopDestroy() {
    if (!destroyCoroutine) return;
    stopRoutine(destroyCoroutine);
    // Emptying the handle makes a second call a no-op.
    destroyCoroutine = {};
}

engine::Routine ArrowController::Destroy(float time) {
    co_await engine::wait::seconds(time);
    engine::destroy(gameObject());
}

// Waits and destroys like Destroy, but its handle is not stored here, so stopDestroy has no hold
// on a routine started from it directly.
engine::Routine ArrowController::autoDestroy(float time) {
    co_await engine::wait::seconds(time);
    engine::destroy(gameObject());
}

// --- Particles --------------------------------------------------------------------------------

namespace {
// A wrong path or a child without a particle system gives null, which turns the start and stop
// calls into no-ops.
engine::ParticleSystem* particleAt(engine::Transform* root, const std::string& path) {
    engine::Transform* child = root->find(path);
    return child ? child->getComponent<engine::ParticleSystem>() : nullptr;
}
} // namespace

void ArrowController::startParticle(std::string name) {
    if (engine::ParticleSystem* ps = particleAt(transform(), name)) ps->play();
}

void ArrowController::stopParticle(std::string name) {
    if (engine::ParticleSystem* ps = particleAt(transform(), name)) ps->stop();
}

void ArrowController::stopParticleAfter(const std::string& name, float seconds) {
    engine::ParticleSystem* ps = particleAt(transform(), name);
    if (!ps) return;
    // The tween's step does nothing; it serves purely as a timer whose onFinish stops the
    // particles.
    TweenAction* delay = TweenAction::addTweenAction(
        ps->gameObject(), [](float) {}, {0.0f, 1.0f}, seconds);
    if (!delay) return;
    // The callback holds a Ref rather than the raw pointer, so it can notice that the particle
    // system died during the delay.
    engine::Ref<engine::ParticleSystem> target(ps);
    delay->onFinish = [target] {
        if (target) target->stop();
    };
}

void ArrowController::stopParticleDelay(std::string name) { stopParticleAfter(name, 0.4f); }
void ArrowController::stopParticleDelay0p2(std::string name) { stopParticleAfter(name, 0.2f); }
// Authored clips rely on the same 0.2 s here, whatever the name says.
void ArrowController::stopParticleDelay0p1(std::string name) { stopParticleAfter(name, 0.2f); }

// Infinity of either sign becomes the engine's positive constant; other values pass through
// unchanged.
float ArrowController::outInfinity(float value) { return std::isinf(value) ? engine::math::Infinity : value; }

// --- Registration -----------------------------------------------------------------------------

void ArrowController::reflect(engine::TypeBuilder<ArrowController>& t) {
    // Only the authored fields are registered; run-time state such as status and record stays out.
    t.field("weaponID", &ArrowController::weaponID);
    t.field("arrowFixedIsTrigger", &ArrowController::arrowFixedIsTrigger);
    t.field("forceFixed", &ArrowController::forceFixed);
    t.field("alwaysMaxPiercing", &ArrowController::alwaysMaxPiercing);
    t.field("sharpness", &ArrowController::sharpness);
    t.field("piercing", &ArrowController::piercing);
    t.field("lifeTime", &ArrowController::lifeTime);
    t.field("destroyDelay", &ArrowController::destroyDelay);
    t.field("maxForce", &ArrowController::maxForce);
    t.field("ignoreTags", &ArrowController::ignoreTags);
    t.field("collidableTags", &ArrowController::collidableTags);
    t.field("onHit", &ArrowController::onHit);
    t.field("refixPosition", &ArrowController::refixPosition);
    t.field("damage", &ArrowController::damage);
    t.field("torqueScale", &ArrowController::torqueScale);
    t.field("maxVelocity", &ArrowController::maxVelocity);
    t.field("arrowShotSound", &ArrowController::arrowShotSound);
    t.field("arrowFixedSound", &ArrowController::arrowFixedSound);
    t.field("arrowFixedDamageSound", &ArrowController::arrowFixedDamageSound);
    t.field("gravityScale", &ArrowController::gravityScale);

    // The cast selects the one-argument overload, since the bare name is ambiguous.
    t.method("shot", static_cast<void (ArrowController::*)(float)>(&ArrowController::shot));
    t.method("Idle", &ArrowController::Idle);
    t.method("invokeDestroy", &ArrowController::invokeDestroy);
    t.method("stopDestroy", &ArrowController::stopDestroy);
    t.method("startParticle", &ArrowController::startParticle);
    t.method("stopParticle", &ArrowController::stopParticle);
    t.method("stopParticleDelay", &ArrowController::stopParticleDelay);
    t.method("stopParticleDelay0p2", &ArrowController::stopParticleDelay0p2);
    t.method("stopParticleDelay0p1", &ArrowController::stopParticleDelay0p1);
    t.method("enableTrigger", &ArrowController::enableTrigger);
}
