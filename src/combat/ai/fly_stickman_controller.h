#pragma once
// A flying fighter (the flyer) that carries another fighter (the passenger) and sets it down
// where the flyer's own projectile lands: applyFlight hides the passenger and lets the flyer
// take its place, health, layer set and facing; the flyer's hit puts both spawn points where the
// projectile struck, pushed out of whatever the flyer's contact collider overlaps there, and
// hands the game back to the passenger. A flyer that dies drops its passenger dead.
//
// The flyer's object holds its own spawn point (the first StickmanUpdater below it, inactive ones
// included), whose child "Collider" is the contact shape, kept disabled except while measuring.
// Templates may carry it; the game does not create it. Positions are world units.
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"

class ArrowController;
class StickmanUpdater;

class FlyStickmanController : public engine::Component {
public:
    /// Colliders the contact shape collects at most when it measures its overlap.
    static constexpr int kMaxContacts = 20;

    // Fields, in the order the templates know them.
    /// The flyer's own spawn point.
    engine::Ref<StickmanUpdater> stickmanUpdater;
    /// The carried fighter's spawn point.
    engine::Ref<StickmanUpdater> stickmanPassenger;
    /// The carried fighter's object.
    engine::Ref<engine::Transform> passenger;
    /// The collider of the spawn point's child "Collider".
    engine::Ref<engine::Collider2D> contactCollider;
    /// Layers the contact shape is pushed out of: those "PhysicsWorld" collides with.
    int mask = -1;

    static void reflect(engine::TypeBuilder<FlyStickmanController>& t);

    /// Takes up `passengerObject`'s fighter and flies in its place.
    void applyFlight(engine::Transform* passengerObject);
    /// Sets the passenger down where the flyer stands, unharmed.
    void stopFlight();
    /// The flyer's fighter died: so does its passenger.
    void passengerDie();
    /// The flyer's projectile struck: the passenger lands there.
    void onArrowHit(float damage, ArrowController* projectile, const engine::Collision2D& contact);
    /// The push that takes the contact shape out of every overlapping collider on `mask` (sum of
    /// the penetrations); zero when nothing overlaps.
    engine::Vec2 contactDistance();

    void awake() override;
    void start() override;

private:
    /// Puts a spawn point's object at a world point (z kept).
    static void placeAt(StickmanUpdater* spawn, engine::Vec2 at);
    /// The passenger's spawn point faces as the flyer's does.
    void faceAsFlyer();
};
