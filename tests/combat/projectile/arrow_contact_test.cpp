// Projectile contacts, driven with contact records built in the test so that the impact values
// are exact: the stick-or-bounce threshold, the piercing push, the shield and tag filters, and
// what sticking does to the projectile.
#include "projectile_fixture.h"

#include <limits>
#include <ostream>

using namespace engine;
using projectiletest::HitLog;
using projectiletest::ProjectileTest;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// One row of the threshold table: the arrow's settings, the impact, and whether it must stick.
struct StickCase {
    const char* name;
    float sharpness;
    bool forceFixed;
    Vec2 relative; // the target's velocity minus the arrow's
    bool sticks;
};

// GoogleTest looks this up by the parameter's type, so it has to stay in the same namespace as the
// struct; failures then show the case name instead of raw bytes.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class StickOrBounce : public ProjectileTest, public ::testing::WithParamInterface<StickCase> {};

} // namespace

// An arrow at rotation 0 with an impact of 800 along its axis has S = 1 exactly (strength 1,
// alignment 1), so the threshold 0.1 / sharpness sits exactly on it at sharpness 0.1.
TEST_P(StickOrBounce, ThresholdDecides) {
    const StickCase& c = GetParam();
    ArrowController* arrow = spawnArrow({300, 360}, 0);
    GameObject* target = box("Target", {400, 360}, {100, 100});
    arrow->sharpness = c.sharpness;
    arrow->forceFixed = c.forceFixed;
    // Launching at speed 0 takes the arrow out of idle, where contacts are ignored, and leaves the
    // impact entirely to the contact record.
    arrow->shot(0);
    HitLog hits;
    hits.listen(arrow);

    // Called directly with no physics step in between, so the relative velocity reaches the arrow
    // exactly as the table gives it.
    arrow->hit(contactWith(arrow, target, c.relative, {350, 360}));

    // Both outcomes mark the first collision and end the checking; only status, event and parent
    // differ.
    EXPECT_TRUE(arrow->firstCollide);
    EXPECT_FALSE(arrow->collisionChecking);
    if (c.sticks) {
        EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::fixedjoint);
        EXPECT_EQ(hits.count, 1);
        EXPECT_EQ(arrow->gameObject()->parent(), target);
    } else {
        EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::simulating);
        EXPECT_EQ(hits.count, 0);
        EXPECT_EQ(arrow->gameObject()->parent(), canvas);
    }
}

// Sticking needs S strictly above 0.1 / sharpness. With S = 1, sharpness 0.1 gives exactly 1 and
// bounces, 0.1001 gives 0.999 and sticks, 0.0999 gives 1.001 and bounces. Sideways or without
// impact S is 0, which no finite sharpness can beat, while infinite sharpness sticks even then.
// Direction along the axis does not count, and speeds over 800 still give S = 1.
INSTANTIATE_TEST_SUITE_P(Threshold, StickOrBounce,
                         ::testing::Values(StickCase{"ExactlyAtThresholdBounces", 0.1f, false, {800, 0}, false},
                                           StickCase{"JustSharperSticks", 0.1001f, false, {800, 0}, true},
                                           StickCase{"JustBlunterBounces", 0.0999f, false, {800, 0}, false},
                                           StickCase{"BackwardsFlightCountsAsAligned", 0.1001f, false, {-800, 0}, true},
                                           StickCase{"FasterThanMaxVelocityIsCapped", 0.1001f, false, {5000, 0}, true},
                                           StickCase{"SharpnessZeroAlwaysBounces", 0.0f, false, {800, 0}, false},
                                           StickCase{"SharpnessZeroForcedSticks", 0.0f, true, {800, 0}, true},
                                           StickCase{"InfiniteSticksAtACrawl", kInf, false, {1, 0}, true},
                                           StickCase{"InfiniteSticksSideways", kInf, false, {0, 800}, true},
                                           StickCase{"SidewaysBouncesAnySharpness", 1e6f, false, {0, 800}, false},
                                           StickCase{"NoImpactBounces", 1.0f, false, {0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, ContactBeforeLaunchOrAfterStickingDoesNothing) {
    ArrowController* arrow = spawnArrow({300, 360}, 0);
    GameObject* target = box("Target", {400, 360}, {100, 100});
    GameObject* other = box("Other", {400, 600}, {100, 100});
    HitLog hits;
    hits.listen(arrow);
    // The same contact is given twice, before and after the launch, so that only the status can
    // explain the different result.
    arrow->hit(contactWith(arrow, target, {800, 0}, {350, 360})); // still idle
    EXPECT_EQ(hits.count, 0);
    arrow->shot(0);
    arrow->hit(contactWith(arrow, target, {800, 0}, {350, 360}));
    // The arrow already sits in the first box; a second contact must neither raise another event
    // nor move it to the other parent.
    arrow->hit(contactWith(arrow, other, {800, 0}, {350, 550}));
    EXPECT_EQ(hits.count, 1);
    EXPECT_EQ(arrow->gameObject()->parent(), target);
}

namespace {
// One row of the piercing table. The expected x is the face plus the push, or minus it for the
// mirrored arrow, whose nose points left.
struct PierceCase {
    const char* name;
    float scaleX; // -1: a mirrored arrow, nose along its -x axis
    Vec2 relative;
    bool alwaysMax;
    float expectedTipX; // face at 350 (or 250 for the mirrored one)
};
void PrintTo(const PierceCase& c, std::ostream* os) { *os << c.name; }
class Piercing : public ProjectileTest, public ::testing::WithParamInterface<PierceCase> {};
} // namespace

// The scene is laid out so that the nose faces the box: the plain arrow starts at 300 before a
// face at 400 - 50 = 350, the mirrored one at 400 before a face at 200 + 50 = 250. A half-speed
// impact then pushes 18 × 0.5176 = 9.32 deep, to 359.32 or 240.68.
TEST_P(Piercing, PushGoesIntoTheTargetByDepthTimesStrength) {
    const PierceCase& c = GetParam();
    bool mirrored = c.scaleX < 0;
    ArrowController* arrow = spawnArrow({mirrored ? 400.0f : 300.0f, 360}, 0, c.scaleX);
    GameObject* target = box("Target", {mirrored ? 200.0f : 400.0f, 360}, {100, 100});
    arrow->alwaysMaxPiercing = c.alwaysMax;
    arrow->shot(0);
    // Turned since the last recorded pose: sticking restores the recorded rotation.
    arrow->transform()->setRotation(math::rotationZ(25));
    Vec2 face{mirrored ? 250.0f : 350.0f, 360};
    arrow->hit(contactWith(arrow, target, c.relative, face));
    ASSERT_EQ(arrow->status, ArrowController::ArrowStatus::fixedjoint);
    // The arrow's own position serves as its tip, so no length has to be added.
    Vec3 tip = arrow->transform()->position();
    EXPECT_NEAR(tip.x, c.expectedTipX, 1e-3f);
    EXPECT_NEAR(tip.y, 360, 1e-3f);
    // The 25 degrees set by hand must be gone again, as the last recorded rotation was 0.
    EXPECT_NEAR(math::eulerZ(arrow->transform()->rotation()), 0, 1e-3f);
}

// Depth = piercing 0.3 × S × length 60 × x scale; S = (400/800)^0.95 for a half-speed impact.
INSTANTIATE_TEST_SUITE_P(Depths, Piercing,
                         ::testing::Values(PierceCase{"FullStrength", 1, {800, 0}, false, 350 + 18.0f},
                                           PierceCase{"HalfSpeed", 1, {400, 0}, false, 350 + 18.0f * 0.51763809f},
                                           PierceCase{"HalfSpeedAlwaysMax", 1, {400, 0}, true, 350 + 18.0f},
                                           PierceCase{"MirroredGoesLeft", -1, {800, 0}, false, 250 - 18.0f},
                                           PierceCase{
                                               "MirroredHalfSpeed", -1, {-400, 0}, false, 250 - 18.0f * 0.51763809f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, WithoutRefixTheArrowKeepsItsPose) {
    ArrowController* arrow = spawnArrow({300, 360}, 0);
    GameObject* target = box("Target", {400, 360}, {100, 100});
    // With this off, neither the entry point nor the piercing push may move the arrow. It is
    // placed off its path, at (340, 365), so that any correction would show in x or y.
    arrow->refixPosition = false;
    arrow->shot(0);
    arrow->transform()->setPosition({340, 365, 0});
    arrow->hit(contactWith(arrow, target, {800, 0}, {350, 360}));
    ASSERT_EQ(arrow->status, ArrowController::ArrowStatus::fixedjoint);
    EXPECT_NEAR(arrow->transform()->position().x, 340, 1e-3f);
    EXPECT_NEAR(arrow->transform()->position().y, 365, 1e-3f);
}

TEST_F(ProjectileTest, StickingParentsToTheBodyAndFreezesTheArrow) {
    // A collider on a child of a body: the arrow goes below the body's object.
    GameObject* holder = box("Holder", {400, 360}, {100, 100}, nullptr, true);
    GameObject* part = box("Part", {400, 360}, {60, 60}, holder);
    ArrowController* arrow = spawnArrow({300, 360}, 0);
    arrow->shot(0);
    HitLog hits;
    hits.listen(arrow);
    arrow->hit(contactWith(arrow, part, {800, 0}, {370, 360}));
    ASSERT_EQ(hits.count, 1);
    EXPECT_FLOAT_EQ(hits.damage, 40); // the authored arrow's damage
    EXPECT_EQ(hits.arrow, arrow);
    // The event names the collider that was touched, on the child, although the arrow is parented
    // to the object with the body.
    EXPECT_EQ(hits.collider.get(), part->getComponent<Collider2D>());
    EXPECT_EQ(arrow->gameObject()->parent(), holder);
    EXPECT_EQ(arrow->gameObject()->layer(), 13);
    // Once parented the arrow is carried along by its holder; a body still simulated would go on
    // moving by itself.
    EXPECT_FALSE(arrow->rigidBody()->simulated());
    // A body was hit: the damage sound (none authored) instead of the plain one.
    EXPECT_EQ(playedCount("arrowConnect"), 0);
    // Removing a component takes effect later, so the joint is looked for only after a frame. The
    // status still reads fixedjoint with no joint left: it means stuck, and the parenting does the
    // holding.
    frames(1);
    EXPECT_EQ(arrow->getComponent<FixedJoint2D>(), nullptr);
    EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::fixedjoint);
}

namespace {
/// A fighter: a root holding a body (with StickmanArcherController) and a shield beside it.
struct Fighter {
    GameObject* root;
    GameObject* body;
    GameObject* shield;
};
} // namespace

// Builds the fighters for the tests of what a shield keeps away from the body behind it.
class ShieldFilter : public ProjectileTest {
protected:
    // Seen from an arrow at x = 380, the shield's face comes first, at 440 - 10 = 430, and the
    // body's behind it, at 500 - 20 = 480. The tests use these two points as contact points.
    Fighter fighter() {
        GameObject* root = GameObject::create("Fighter", canvas, true);
        GameObject* body = box("Body", {500, 360}, {40, 160}, root);
        // This component identifies the fighter: it is what the arrow remembers after touching the
        // shield.
        body->addComponent<StickmanArcherController>();
        GameObject* shield = box("Shield", {440, 360}, {20, 200}, root);
        shield->setTag("Shield");
        return {root, body, shield};
    }
};

TEST_F(ShieldFilter, ArrowThatTouchedTheShieldNeverHitsTheBodyBehindIt) {
    Fighter f = fighter();
    ArrowController* arrow = spawnArrow({380, 360}, 0);
    arrow->shot(0);
    HitLog hits;
    hits.listen(arrow);
    // Across its axis: S = 0, it glances off the shield.
    arrow->hit(contactWith(arrow, f.shield, {0, 800}, {430, 360}));
    // The shield box carries no controller itself, so the arrow has to find the one on the body,
    // its sibling under the same root.
    EXPECT_EQ(arrow->ignoreArcher.get(), f.body->getComponent<StickmanArcherController>());
    EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::simulating);
    // Then nose first into the body: ignored, not even a first collision.
    arrow->firstCollide = false;
    arrow->hit(contactWith(arrow, f.body, {800, 0}, {480, 360}));
    EXPECT_EQ(hits.count, 0);
    EXPECT_FALSE(arrow->firstCollide);
    EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::simulating);

    // An arrow that never met the shield sticks in the same body.
    ArrowController* fresh = spawnArrow({380, 360}, 0);
    fresh->shot(0);
    HitLog freshHits;
    freshHits.listen(fresh);
    fresh->hit(contactWith(fresh, f.body, {800, 0}, {480, 360}));
    EXPECT_EQ(freshHits.count, 1);
    EXPECT_EQ(fresh->gameObject()->parent(), f.body);

    // forceFixed skips the filters.
    arrow->forceFixed = true;
    arrow->hit(contactWith(arrow, f.body, {800, 0}, {480, 360}));
    EXPECT_EQ(hits.count, 1);
}

TEST_F(ShieldFilter, ArrowStuckInTheShieldStaysThere) {
    Fighter f = fighter();
    ArrowController* arrow = spawnArrow({380, 360}, 0);
    arrow->shot(0);
    HitLog hits;
    hits.listen(arrow);
    // Nose first, the shield is a target like any other: the arrow sticks, raises its event and
    // becomes the shield's child.
    arrow->hit(contactWith(arrow, f.shield, {800, 0}, {430, 360}));
    EXPECT_EQ(hits.count, 1);
    EXPECT_EQ(arrow->gameObject()->parent(), f.shield);
}

// Here the arrow never touches a shield. The body is protected merely because an active
// ShieldController exists under the same root, and switching that object off makes it vulnerable
// again.
TEST_F(ShieldFilter, OnlyAShieldThatIsUpKeepsItsFighterFromBeingHit) {
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "shield up" : "shield switched off");
        Fighter f = fighter();
        GameObject* item = GameObject::create("ShieldItem", f.root);
        item->addComponent<ShieldController>();
        item->setActive(up);
        ArrowController* arrow = spawnArrow({380, 360}, 0);
        arrow->shot(0);
        HitLog hits;
        hits.listen(arrow);
        arrow->hit(contactWith(arrow, f.body, {800, 0}, {480, 360}));
        EXPECT_EQ(hits.count, up ? 0 : 1);
    }
}

TEST_F(ProjectileTest, CollidableTagsLeaveTheContactToThePhysics) {
    GameObject* wall = box("Wall", {400, 360}, {100, 100});
    wall->setTag("Wall");
    GameObject* crate = box("Crate", {400, 600}, {100, 100}, nullptr, true);
    crate->setTag("Crate");
    // The plank has no matching tag of its own, so this case passes only if the tag of the body it
    // belongs to is looked at as well.
    GameObject* plank = box("Plank", {400, 600}, {50, 50}, crate); // untagged, on a tagged body
    for (GameObject* target : {wall, plank}) {
        ArrowController* arrow = spawnArrow({300, target->transform()->position().y}, 0);
        arrow->collidableTags = {"Wall", "Crate"};
        arrow->shot(0);
        // The contact lies 50 left of the target's centre, which is the left face of the wall and
        // of the crate around the plank.
        arrow->hit(contactWith(arrow, target, {800, 0}, Vec2(target->transform()->position()) - Vec2(50, 0)));
        EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::simulating) << target->name();
        // A bounce would have set this flag; false means that the contact was left alone
        // altogether.
        EXPECT_FALSE(arrow->firstCollide) << target->name();
    }
}

TEST_F(ProjectileTest, EntryPointComesFromTheRecordedPath) {
    // The arrow flew along y = 360 towards a box whose face is at x = 350; the contact point
    // given by the physics lies elsewhere on the face and must not be used.
    GameObject* target = box("Target", {400, 360}, {100, 100});
    ArrowController* arrow = spawnArrow({300, 360}, 0);
    arrow->shot(0);
    Rigidbody2D* rb = arrow->rigidBody();
    rb->setSimulated(false); // posed by hand below
    // Records three poses along y = 360. Carried on, that line enters the box at (350, 360), 30
    // units from the contact point passed in below, so the y of the result tells which of the two
    // was used.
    for (float x : {320.0f, 330.0f, 340.0f}) {
        arrow->transform()->setPosition({x, 360, 0});
        arrow->record->updateRecord();
    }
    // Fixes the push at the full 18 whatever the impact, which puts the tip at 368.
    arrow->alwaysMaxPiercing = true;
    arrow->hit(contactWith(arrow, target, {800, 0}, {350, 390}));
    ASSERT_EQ(arrow->status, ArrowController::ArrowStatus::fixedjoint);
    EXPECT_NEAR(arrow->transform()->position().x, 350 + 18, 1e-2f);
    EXPECT_NEAR(arrow->transform()->position().y, 360, 1e-2f);

    // The first segment crosses the left face at x = 350. The second runs at y = 200, under a box
    // that spans 310 to 410, and so gets its own end point back.
    EXPECT_EQ(arrow->getHitPoint({300, 360}, {360, 360}, target), Vec2(350, 360));
    EXPECT_EQ(arrow->getHitPoint({300, 200}, {360, 200}, target), Vec2(360, 200)); // misses: `to`
}

TEST_F(ProjectileTest, IgnoredTagsNeverCollide) {
    GameObject* friendA = box("FriendA", {400, 300}, {50, 50});
    friendA->setTag("Player");
    GameObject* stranger = box("Stranger", {400, 500}, {50, 50});
    ArrowController* arrow = spawnArrow({300, 300}, 0);
    // Has to be filled before the first frame, since the ignored pairs are set up when the arrow
    // starts.
    arrow->ignoreTags = {"Player"};
    frames(1); // starts
    Collider2D* mine = arrow->getComponent<Collider2D>();
    EXPECT_TRUE(Physics2D::getIgnoreCollision(*mine, *friendA->getComponent<Collider2D>()));
    // Without this check, an arrow that ignored every collider would pass too.
    EXPECT_FALSE(Physics2D::getIgnoreCollision(*mine, *stranger->getComponent<Collider2D>()));
}

TEST_F(ProjectileTest, BrokenFixedJointReturnsTheArrowToTheCanvasInFlight) {
    GameObject* holder = box("Holder", {400, 360}, {100, 100}, nullptr, true);
    ArrowController* arrow = spawnArrow({300, 360}, 0);
    // Puts the arrow under the holder by hand, as if it were stuck there, so that the return to
    // the canvas can be seen.
    arrow->gameObject()->setParent(holder, true);
    auto* joint = arrow->getComponent<FixedJoint2D>();
    joint->setConnectedBody(holder->getComponent<Rigidbody2D>());
    // Infinity is chosen on purpose: the replacement must carry the largest finite float instead,
    // as the last check shows.
    joint->setBreakForce(std::numeric_limits<float>::infinity());
    joint->setFrequency(3);
    LogCapture log;
    // The callback is called directly and no physics step breaks the joint, so the old joint is
    // still attached afterwards. That makes two, with the replacement last.
    arrow->onJointBreak2D(*joint);
    EXPECT_TRUE(log.contains("break"));
    EXPECT_EQ(arrow->gameObject()->parent(), canvas);
    EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::simulating);
    auto joints = arrow->getComponents<FixedJoint2D>();
    ASSERT_EQ(joints.size(), 2u);
    FixedJoint2D* replacement = joints.back();
    // The copy keeps the connected body and the frequency but stays disabled; enabled, it would
    // tie the flying arrow to the holder again.
    EXPECT_FALSE(replacement->enabled());
    EXPECT_EQ(replacement->connectedBody(), holder->getComponent<Rigidbody2D>());
    EXPECT_FLOAT_EQ(replacement->frequency(), 3);
    EXPECT_FLOAT_EQ(replacement->breakForce(), 3.4028235e38f);
}
