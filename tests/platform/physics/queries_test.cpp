// Queries: ray casts (first and all, nearest first), overlaps with filters, collider distance.
#include "physics_test.h"

using namespace engine;

namespace {

// Checks ray casts, overlaps and collider distances on box and circle layouts whose answers can be
// worked out by hand. The colliders get no bodies, so they stay where they are put. Layers, masks
// and the trigger setting change between queries in the same world, and the next result has to
// show it.
class Queries : public physicstest::PhysicsTest {};

TEST_F(Queries, RaycastAllIsSortedNearestFirstAndFiltered) {
    // Made far to near, so creation order cannot pass for distance order.
    BoxCollider2D* far = box(object("Far", {300, 0}), {20, 20});
    BoxCollider2D* near = box(object("Near", {100, 0}), {20, 20});
    BoxCollider2D* mid = box(object("Mid", {200, 0}), {20, 20});
    BoxCollider2D* trigger = box(object("Zone", {150, 0}), {20, 20});
    trigger->setTrigger(true);
    steps(1);

    auto hits = Physics2D::raycastAll({0, 0}, {1, 0}, 1000);
    // With half widths of 10 the near faces lie at 90, 140, 190 and 290. The trigger is among the
    // hits because kSettings turns queriesHitTriggers on.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider.get(), near);
    EXPECT_EQ(hits[1].collider.get(), trigger);
    EXPECT_EQ(hits[2].collider.get(), mid);
    EXPECT_EQ(hits[3].collider.get(), far);
    EXPECT_NEAR(hits[0].distance, 90, 1e-2f);
    // Distance over ray length: 90 / 1000 = 0.09.
    EXPECT_NEAR(hits[0].fraction, 0.09f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 90, 1e-2f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);

    RaycastHit2D first = Physics2D::raycast({0, 0}, {1, 0}, 1000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider.get(), near);
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 50)); // too short

    near->gameObject()->setLayer(8);
    Physics2D::setQueriesHitTriggers(false);
    // The mask drops near, now on layer 8, and the trigger setting drops the zone. No step runs in
    // between, so the query has to pick up both changes by itself.
    hits = Physics2D::raycastAll({0, 0}, {1, 0}, 1000, ~(1 << 8));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), mid);
    EXPECT_EQ(hits[1].collider.get(), far);
    // A ray that starts inside a collider hits it first.
    hits = Physics2D::raycastAll({200, 0}, {1, 0}, 1000);
    // The ray starts at the centre of mid, hence the fraction of 0 below; near lies behind the
    // origin and far ahead.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), mid);
    EXPECT_EQ(hits[0].fraction, 0.0f);
}

TEST_F(Queries, OverlapsWithLayerAndTriggerFilters) {
    BoxCollider2D* probe = box(object("Probe", {0, 0}), {40, 40});
    BoxCollider2D* solid = box(object("Solid", {30, 0}), {40, 40});
    BoxCollider2D* zone = box(object("Zone", {-30, 0}), {40, 40});
    zone->setTrigger(true);
    BoxCollider2D* away = box(object("Away", {300, 0}), {40, 40});
    solid->gameObject()->setLayer(9);
    std::vector<Collider2D*> found;
    // The probe spans x from -20 to 20 and overlaps both neighbours by 10. The default filter
    // leaves triggers out, so solid alone is found, and the probe does not report itself.
    EXPECT_EQ(Physics2D::overlapCollider(*probe, ContactFilter2D{}, found), 1);
    EXPECT_EQ(found.front(), solid);
    // The mask without layer 9 removes solid, and true lets triggers in. found is refilled rather
    // than appended to, so front() is now zone.
    EXPECT_EQ(Physics2D::overlapCollider(*probe, ContactFilter2D{~(1 << 9), true}, found), 1);
    EXPECT_EQ(found.front(), zone);

    // away reaches up to y = 20. This circle goes down to 15 and overlaps it; the one at y = 60
    // stops at 45.
    auto circle = Physics2D::overlapCircleAll({300, 30}, 15);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(circle.front(), away);
    EXPECT_TRUE(Physics2D::overlapCircleAll({300, 60}, 15).empty());
}

TEST_F(Queries, ColliderDistanceSignedWithClosestPoints) {
    struct Case {
        // pointA is A's right face at 10 and pointB is B's left face at otherX - 10, so the
        // distances are 20 - 10 = 10 and 5 - 10 = -5.
        float otherX, distance, pointA, pointB;
    } cases[] = {
        {30, 10, 10, 20}, // apart
        {15, -5, 10, 5},  // overlapping by 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherX);
        World::get().reset();
        BoxCollider2D* a = box(object("A", {0, 0}), {20, 20});
        BoxCollider2D* b = box(object("B", {c.otherX, 0}), {20, 20});
        ColliderDistance2D d = Physics2D::distance(*a, *b);
        ASSERT_TRUE(d.isValid);
        EXPECT_NEAR(d.distance, c.distance, 1e-2f);
        EXPECT_NEAR(d.pointA.x, c.pointA, 1e-2f);
        EXPECT_NEAR(d.pointB.x, c.pointB, 1e-2f);
        EXPECT_NEAR(d.normal.x, -1, 1e-4f);
        // The normal points from B to A in both cases, and the sign of the distance lets one
        // formula serve both: 20 - 10 = 10 and 5 + 5 = 10.
        Vec2 back = d.pointB + d.normal * d.distance;
        EXPECT_NEAR(back.x, d.pointA.x, 1e-2f);
    }
    // Circles overlapping: depth from the radii.
    World::get().reset();
    GameObject* p = object("P", {0, 0});
    auto* ca = p->addComponent<CircleCollider2D>();
    ca->setRadius(10);
    auto* cb = object("Q", {0, 15})->addComponent<CircleCollider2D>();
    cb->setRadius(10);
    ColliderDistance2D d = Physics2D::distance(*ca, *cb);
    // Centres 15 apart less radii of 10 + 10 give -5. The lower circle's top is at 10 and the
    // upper one's bottom at 15 - 10 = 5.
    EXPECT_NEAR(d.distance, -5, 1e-2f);
    EXPECT_NEAR(d.pointA.y, 10, 1e-2f);
    EXPECT_NEAR(d.pointB.y, 5, 1e-2f);
}

} // namespace
