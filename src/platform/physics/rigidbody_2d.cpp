/*
 * Gives a game object's body its settings, forces, velocities and pose, taking world units and
 * degrees from callers and giving Box2D meters and radians. Settings are kept in fields, so they
 * can change while there is no Box2D body, and are passed on when one exists. Velocities set
 * without a body are held as pending values, while forces and move requests made then are dropped.
 * Direct pose changes write the transform and the body together and record the synced pose that
 * the physics system compares against. Kinematic moves only store a target, which the system's
 * next sync turns into a velocity.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"

namespace engine {
namespace {
// The factors are opposites: toB2 takes meters per unit and fromB2 units per meter. At 100 units
// per meter, 250 units become 2.5 m with 0.01, and 100 brings them back.
physics::PhysicsSystem& sys() { return physics::PhysicsSystem::get(); }
b2Vec2 toB2(Vec2 v, float m) { return b2Vec2(v.x * m, v.y * m); }
Vec2 fromB2(const b2Vec2& v, float u) { return {v.x * u, v.y * u}; }
} // namespace

void Rigidbody2D::reflect(TypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType_);
    t.field("simulated", &Rigidbody2D::simulated_);
    t.field("gravityScale", &Rigidbody2D::gravityScale_);
    t.field("mass", &Rigidbody2D::mass_);
    t.field("linearDrag", &Rigidbody2D::linearDrag_);
    t.field("angularDrag", &Rigidbody2D::angularDrag_);
    t.field("constraints", &Rigidbody2D::constraints_);
    t.field("isBullet", &Rigidbody2D::isBullet_);
}

void Rigidbody2D::onEnable() { sys().addBody(*this); }
void Rigidbody2D::onDisable() { sys().removeBody(*this); }

void Rigidbody2D::applySettings() {
    if (body_) sys().applyBodySettings(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    applySettings();
}
void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    applySettings();
}
void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}
void Rigidbody2D::setMass(float kg) {
    // Written as a negated comparison so that NaN fails it too. Zero passes and means that the
    // shapes decide the mass.
    if (!(kg >= 0) || !std::isfinite(kg)) {
        Log::error("Rigidbody2D::setMass: mass must be a finite number >= 0; ignored");
        return;
    }
    mass_ = kg;
    if (body_) {
        body_->ResetMassData();
        sys().refreshMass(*this);
    }
}
float Rigidbody2D::mass() const {
    // Only a positive setting overrides; at 0 the answer comes from the body or its fixtures.
    if (mass_ > 0) return mass_;
    if (!body_) return 0;
    if (body_->GetType() == b2_dynamicBody) return body_->GetMass();
    // Kinematic and static bodies have no mass in Box2D; report what the shapes would give.
    float m = 0;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
    }
    return m;
}
float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    float u = sys().unitsPerMeter();
    // Inertia is mass times length squared, so the unit factor applies twice: at 100 units per
    // meter, 2 becomes 20000.
    return body_->GetInertia() * u * u;
}
void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}
void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}
void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    applySettings();
}
void Rigidbody2D::setFreezeRotation(bool freeze) {
    // Bit 4 is the rotation lock, and the position bits 1 and 2 stay as they were: freezing turns
    // 3 into 7, unfreezing turns 7 back into 3.
    int c = static_cast<int>(constraints_);
    setConstraints(static_cast<RigidbodyConstraints2D>(freeze ? (c | 4) : (c & ~4)));
}
void Rigidbody2D::setBullet(bool bullet) {
    isBullet_ = bullet; // Box2D's own flag is chosen by the physics system step by step
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    return fromB2(body_->GetLinearVelocity(), sys().unitsPerMeter());
}
void Rigidbody2D::setVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (body_ && body_->GetType() != b2_staticBody) body_->SetLinearVelocity(toB2(v, sys().metersPerUnit()));
}
float Rigidbody2D::angularVelocity() const {
    // The pending value is held in radians like Box2D's, so one conversion serves both.
    return (body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_) * math::Rad2Deg;
}
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond * math::Deg2Rad;
    if (body_ && body_->GetType() != b2_staticBody) body_->SetAngularVelocity(pendingAngularVelocity_);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    b2Vec2 f = toB2(force, sys().metersPerUnit());
    // The true argument wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(f, true);
    else body_->ApplyForceToCenter(f, true);
}
void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode) {
    if (!body_) return;
    float m = sys().metersPerUnit();
    b2Vec2 f = toB2(force, m), p = toB2(worldPosition, m);
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(f, p, true);
    else body_->ApplyForce(f, p, true);
}
void Rigidbody2D::addRelativeForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    b2Vec2 world = body_->GetWorldVector(toB2(force, sys().metersPerUnit()));
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(world, true);
    else body_->ApplyForceToCenter(world, true);
}
void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    float m = sys().metersPerUnit();
    // Torque is force times distance, hence two length factors: at 0.01 meters per unit, 10000
    // becomes 1.
    float t = torque * m * m;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(t, true);
    else body_->ApplyTorque(t, true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) {
        Vec3 p = transform()->position();
        return {p.x, p.y};
    }
    return fromB2(body_->GetPosition(), sys().unitsPerMeter());
}
float Rigidbody2D::rotation() const {
    if (!body_) return math::eulerZ(transform()->rotation());
    return body_->GetAngle() * math::Rad2Deg;
}
void Rigidbody2D::setPosition(Vec2 p) {
    Vec3 cur = transform()->position();
    transform()->setPosition({p.x, p.y, cur.z});
    if (body_) {
        body_->SetTransform(toB2(p, sys().metersPerUnit()), body_->GetAngle());
        // Box2D leaves a sleeping body asleep where it was put: it would neither fall nor let
        // go of the contacts it had before the jump.
        body_->SetAwake(true);
        // The transform's change stamp has moved, but with this pose recorded the next sync finds
        // no difference and does not place the body again.
        syncedPosition_ = p;
    }
}
void Rigidbody2D::setRotation(float degrees) {
    if (!body_) {
        transform()->setRotation(math::rotationZ(degrees));
        return;
    }
    // Must be read before SetTransform, after which GetAngle would already return the new angle.
    // From 30 to 90 degrees the delta is 60.
    float delta = degrees * math::Deg2Rad - body_->GetAngle();
    body_->SetTransform(body_->GetPosition(), degrees * math::Deg2Rad);
    body_->SetAwake(true);
    // Turn the transform by the same amount, in whichever sense its parent shows it.
    Transform* t = transform();
    Transform* parent = t->parent();
    // A negative determinant means the parent chain mirrors, so a local turn appears reversed in
    // the world: a 60 degree world turn needs -60 locally.
    float det = parent ? physics::worldAffine(*parent).det() : 1.0f;
    t->setLocalRotation(t->localRotation() * math::rotationZ((det < 0 ? -delta : delta) * math::Rad2Deg));
    syncedAngle_ = degrees * math::Deg2Rad;
}
// A kinematic body travels there during the next step: syncVelocities divides the remaining
// distance by dt, so 1 unit in 0.02 s gives 50 units per second, and writeBodiesBack clears the
// target. A second call before that replaces the first. Other body types jump at once.
void Rigidbody2D::movePosition(Vec2 p) {
    if (!body_) return;
    if (body_->GetType() != b2_kinematicBody) {
        setPosition(p);
        return;
    }
    hasMoveTarget_ = true;
    moveTarget_ = p;
}
void Rigidbody2D::moveRotation(float degrees) {
    if (!body_) return;
    if (body_->GetType() != b2_kinematicBody) {
        setRotation(degrees);
        return;
    }
    hasMoveRotation_ = true;
    // Kept in radians; the sync wraps the difference, so going from 170 to -170 degrees turns 20
    // degrees forward, not 340 back.
    moveRotation_ = degrees * math::Deg2Rad;
}

void Rigidbody2D::sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep.
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return position();
    return fromB2(body_->GetWorldCenter(), sys().unitsPerMeter());
}
// Uses the body's position and angle but not the transform's scale. For a body at (10, 0) turned
// 90 degrees, world point (10, 5) gives (5, 0). Without a body only the position is subtracted,
// with no rotation.
Vec2 Rigidbody2D::getPoint(Vec2 worldPoint) const {
    if (!body_) return worldPoint - position();
    float u = sys().unitsPerMeter();
    return fromB2(body_->GetLocalPoint(toB2(worldPoint, 1.0f / u)), u);
}
Vec2 Rigidbody2D::getRelativePoint(Vec2 localPoint) const {
    if (!body_) return localPoint + position();
    float u = sys().unitsPerMeter();
    return fromB2(body_->GetWorldPoint(toB2(localPoint, 1.0f / u)), u);
}
Vec2 Rigidbody2D::getRelativeVector(Vec2 v) const {
    if (!body_) return v;
    // A direction is only rotated, which keeps its length, so no unit conversion is needed.
    b2Vec2 w = body_->GetWorldVector(b2Vec2(v.x, v.y));
    return {w.x, w.y};
}
Vec2 Rigidbody2D::getVector(Vec2 v) const {
    if (!body_) return v;
    b2Vec2 l = body_->GetLocalVector(b2Vec2(v.x, v.y));
    return {l.x, l.y};
}
Vec2 Rigidbody2D::getPointVelocity(Vec2 worldPoint) const {
    if (!body_) return {0, 0};
    float u = sys().unitsPerMeter();
    // Adds the spin about the center of mass to the linear velocity: at 2 radians per second, a
    // point 3 units to its right gains 6 units per second upward.
    return fromB2(body_->GetLinearVelocityFromWorldPoint(toB2(worldPoint, 1.0f / u)), u);
}

} // namespace engine
