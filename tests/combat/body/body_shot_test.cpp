// The body's shot sequence: launch timing, reload, spawn points and mirroring, bow poses, super
// arrows and weapon looks.
#include "body_fixture.h"

#include "combat/items/shield_controller.h"
#include "platform/assets/layers.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"

using namespace engine;
using bodytest::BodyTest;
using bodytest::kNoDestination;

namespace {

// Drives a fighter's body through simulated time and checks when a requested shot launches, where
// its projectiles appear and when the bow is ready again. A request only starts the sequence; the
// launch follows after shotLength times delayShot, raises OnArrowShoot and hides the spawn points
// used, and the reload counted from that launch shows them again. The active weapon look supplies
// the points in arrowPosition, and the super-arrow count chooses the look. Each test runs one
// frame after building its fighter, before it asks anything of the body.
TEST_F(BodyTest, OneShotFollowsItsTimelineAndASecondRequestLaunchesNothing) {
    FighterOptions o;
    o.shotLength = 0.5f;
    // The delay is a factor on the clip length: 0.5 s x 1.4 = 0.7 s, which is later than the end
    // of the clip.
    o.delayShot = 1.4f;
    o.arrowLoadingTime = 1.0f;
    Fighter f = makeFighter(o);
    frames(1);
    ASSERT_EQ(f.body->arrowPosition.size(), 1u);
    ASSERT_TRUE(f.body->isShootable());

    double launchedAt = -1;
    f.body->OnArrowShoot.add([&] { launchedAt = Time::time(); });
    const double requestedAt = Time::time();
    f.body->shot(300, 10, kNoDestination);
    EXPECT_TRUE(f.body->inShooting);
    EXPECT_TRUE(f.anim->isPlaying("Shot"));

    seconds(0.3f);
    f.body->shot(300, 10, kNoDestination); // still pending: plays the pose, launches nothing
    EXPECT_TRUE(f.anim->isPlaying("Shot"));
    // 0.3 + 0.5 = 0.8 s after the request, so the launch due at 0.7 s is past but the reload is
    // still running.
    seconds(0.5f);
    ASSERT_GE(launchedAt, 0) << "the launch never happened";
    // The launch can only fall on a frame, so one frame at 60 per second is allowed as error.
    EXPECT_NEAR(launchedAt - requestedAt, 0.7, 1.0 / 60 + 1e-4);
    EXPECT_FALSE(f.body->inShooting);
    EXPECT_EQ(projectiles().size(), 1u);
    EXPECT_FALSE(shown(f.normalPoints[0]));
    EXPECT_FALSE(f.body->isShootable());

    // A request while reloading returns to "Idle" and launches nothing.
    f.body->shot(300, 10, kNoDestination);
    EXPECT_TRUE(f.anim->isPlaying("Idle"));
    EXPECT_FALSE(f.anim->isPlaying("Shot"));

    // Stops 0.05 s before the reload ends, counted from the launch and not from the request; the
    // next 0.1 s step ends 0.05 s after it.
    seconds(static_cast<float>(launchedAt + 1.0 - Time::time()) - 0.05f);
    EXPECT_FALSE(f.body->isShootable()) << "reloaded before arrowLoadingTime";
    seconds(0.1f);
    EXPECT_TRUE(f.body->isShootable());
    EXPECT_EQ(projectiles().size(), 1u) << "the second request launched something";
}

TEST_F(BodyTest, BadRequestsReturnToIdle) {
    Fighter f = makeFighter({});
    frames(1);
    // Drawing the bow first makes the return to "Idle" a visible change.
    f.body->bowling(0.5f, 0.5f);
    // NaN needs its own case because every ordered comparison with it is false, so a plain "force
    // < 0" lets it through.
    for (float force : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        f.body->shot(force, 0, kNoDestination);
        EXPECT_TRUE(f.anim->isPlaying("Idle")) << force;
        EXPECT_FALSE(f.anim->isPlaying("Pulling")) << force;
        EXPECT_FALSE(f.body->inShooting) << force;
    }
    f.body->UsingSkill = true;
    f.body->shot(300, 0, kNoDestination);
    EXPECT_FALSE(f.body->inShooting) << "shot during a skill";
    f.body->UsingSkill = false;
    // Gives a launch that was scheduled by mistake the time to show up before the list is checked.
    seconds(1.0f);
    EXPECT_TRUE(projectiles().empty());
}

TEST_F(BodyTest, TwoSpawnPointsLaunchTwoProjectilesWithTheirOffsets) {
    FighterOptions o;
    o.normalOffsets = {0.0f, 10.0f};
    o.delayShot = 0.0f; // next frame
    Fighter f = makeFighter(o);
    frames(1);
    ASSERT_EQ(f.body->arrowPosition.size(), 2u);
    // The centres are read before the request, while both points are still shown and loaded.
    Vec2 spawn0 = centreOf(f.normalPoints[0]->rectTransform());
    Vec2 spawn1 = centreOf(f.normalPoints[1]->rectTransform());

    // Counted because the checks inside the handler would pass unnoticed if the event were never
    // raised.
    int shots = 0;
    f.body->OnArrowShoot.add([&] {
        ++shots;
        auto arrows = projectiles();
        // The event is raised when both projectiles exist, and not once for each. A failed ASSERT
        // leaves only this handler, but it protects the indexing below.
        ASSERT_EQ(arrows.size(), 2u);
        // Created centred on their spawn points, turned to the angle plus each offset.
        EXPECT_NEAR(math::eulerZ(arrows[0]->transform()->rotation()), 20.0f, 0.01f);
        EXPECT_NEAR(math::eulerZ(arrows[1]->transform()->rotation()), 30.0f, 0.01f);
        Vec2 c0 = centreOf(arrows[0]->rectTransform());
        Vec2 c1 = centreOf(arrows[1]->rectTransform());
        EXPECT_NEAR(c0.x, spawn0.x, 0.01f);
        EXPECT_NEAR(c0.y, spawn0.y, 0.01f);
        EXPECT_NEAR(c1.x, spawn1.x, 0.01f);
        EXPECT_NEAR(c1.y, spawn1.y, 0.01f);
        EXPECT_EQ(arrows[0]->gameObject()->layer(), Layers::nameToLayer("ArrowA"));
        EXPECT_EQ(arrows[0]->status, ArrowController::ArrowStatus::simulating);
    });
    f.body->shot(300, 20, kNoDestination);
    frames(2);
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(shown(f.normalPoints[0]));
    EXPECT_FALSE(shown(f.normalPoints[1]));
    seconds(1.05f);
    EXPECT_TRUE(shown(f.normalPoints[0]));
    EXPECT_TRUE(shown(f.normalPoints[1]));
}

TEST_F(BodyTest, LeftFacingBodyMirrorsItsProjectile) {
    FighterOptions o;
    o.bodyScaleX = -1.0f;
    o.layer = 16; // "StickmanB"
    o.delayShot = 0.0f;
    Fighter f = makeFighter(o);
    frames(1);
    f.body->shot(300, 150, kNoDestination);
    frames(1);
    auto arrows = projectiles();
    ASSERT_EQ(arrows.size(), 1u);
    Transform* t = arrows[0]->transform();
    // The mirrored picture already points left, which is 180 degrees, so only the rest is turned:
    // 150 - 180 = -30, read back as 330.
    EXPECT_NEAR(math::eulerZ(t->rotation()), 330.0f, 0.01f); // -30
    EXPECT_FLOAT_EQ(t->localScale().x, -1.0f);
    EXPECT_EQ(arrows[0]->gameObject()->layer(), Layers::nameToLayer("ArrowB"));
    // Its nose (-x when mirrored) points up-left, along 150 degrees.
    Vec2 nose = Vec2(t->transformVector({1, 0, 0}));
    // The x axis flipped to (-1, 0) and turned by -30 degrees gives about (-0.87, 0.5), so the
    // signs alone prove the direction.
    EXPECT_LT(nose.x, 0);
    EXPECT_GT(nose.y, 0);
}

TEST_F(BodyTest, SetBowMovesOnlyTheClipsItIsGiven) {
    Fighter f = makeFighter({});
    frames(1);
    f.anim->play("Idle");
    f.body->setBow(0.3f, 0.2f);
    EXPECT_TRUE(f.anim->isPlaying("Pulling"));
    EXPECT_TRUE(f.anim->isPlaying("Bowing"));
    EXPECT_FALSE(f.anim->isPlaying("Idle"));
    // The cases build on each other, starting from the 0.3 and 0.2 set above. A negative value
    // leaves its clip where it was, so the first case keeps 0.3; a value above 1 is cut to 1, as
    // with 1.7. Zero is a real position and not a skip.
    struct Case {
        float bowing, pulling, wantBowing, wantPulling;
    } cases[] = {
        {-1.0f, 0.5f, 0.3f, 0.5f},
        {1.7f, -1.0f, 1.0f, 0.5f},
        {-0.5f, 2.0f, 1.0f, 1.0f},
        {0.25f, 0.0f, 0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        f.body->setBow(c.bowing, c.pulling);
        EXPECT_NEAR(f.anim->state("Bowing")->normalizedTime(), c.wantBowing, 1e-5f) << c.bowing << "," << c.pulling;
        EXPECT_NEAR(f.anim->state("Pulling")->normalizedTime(), c.wantPulling, 1e-5f) << c.bowing << "," << c.pulling;
    }
    // bowling stores the aim, raises onBowPulling; angle goes to "Bowing", force to "Pulling".
    int pulls = 0;
    f.body->onBowPulling.add([&] { ++pulls; });
    // The arguments run the other way round from setBow: force first, then angle.
    f.body->bowling(0.8f, 0.1f);
    EXPECT_EQ(pulls, 1);
    EXPECT_NEAR(f.anim->state("Bowing")->normalizedTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(f.anim->state("Pulling")->normalizedTime(), 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(f.body->normalizedArrowForce, 0.8f);
    EXPECT_FLOAT_EQ(f.body->normalizedAngle, 0.1f);
    f.body->idle();
    EXPECT_TRUE(f.anim->isPlaying("Idle"));
    EXPECT_FALSE(f.anim->isPlaying("Pulling"));
}

TEST_F(BodyTest, ClipStatesAreLaidOutBeforeTheFirstFrame) {
    Fighter f = makeFighter({});
    frames(1);
    EXPECT_EQ(f.anim->state("Bowing")->layer, 2);
    // At speed 0 a clip does not advance by itself, so the pose stays at the time setBow gave it.
    EXPECT_FLOAT_EQ(f.anim->state("Bowing")->speed, 0.0f);
    EXPECT_EQ(f.anim->state("Pulling")->layer, 1);
    EXPECT_FLOAT_EQ(f.anim->state("Pulling")->speed, 0.0f);
    EXPECT_EQ(f.anim->state("beHit")->layer, 3);
    EXPECT_FLOAT_EQ(f.anim->state("Idle")->weight, 0.1f);
    EXPECT_EQ(f.anim->state("WalkStop")->layer, 4);
    EXPECT_FLOAT_EQ(f.anim->state("WalkToWard")->weight, 0.2f);
    EXPECT_EQ(f.body->parentCharacter.get(), f.character);
    EXPECT_EQ(f.body->startGenerator.get(), f.bodyObject->getComponent<StickmanStartGenerator>());
    EXPECT_TRUE(f.normalLook->activeSelf());
    EXPECT_FALSE(f.superLook->activeSelf());
    EXPECT_EQ(f.body->SkillController.get(), nullptr) << "no \"Skill\" clip, no skill loop";
}

// The super arrow is spent by the launch that carries it: with a launch later than the "Shot"
// clip, the count used to fall first and a normal arrow left in its place.
TEST_F(BodyTest, TheLaunchThatCarriesTheSuperArrowSpendsIt) {
    FighterOptions o;
    o.shotLength = 0.5f;
    o.delayShot = 1.4f;
    o.arrowLoadingTime = 1.0f;
    Fighter f = makeFighter(o);
    frames(1);
    f.body->addSuperArrow(1);
    ASSERT_TRUE(f.superLook->activeSelf());
    ASSERT_EQ(f.body->arrowPosition.size(), 1u);
    ASSERT_EQ(f.body->arrowPosition[0].get(), f.superPoint);

    bool fromSuper = false;
    // Read inside the event, so it shows that the super point is hidden and the look switched back
    // by the time listeners run.
    f.body->OnArrowShoot.add([&] { fromSuper = !shown(f.superPoint) && f.normalLook->activeSelf(); });
    f.body->shot(300, 0, kNoDestination);
    // 0.55 s lies between the end of the clip at 0.5 s and the launch at 0.7 s, the span in which
    // the count must not fall yet.
    seconds(0.55f);
    EXPECT_EQ(f.body->superArrow, 1) << "spent before the launch";
    EXPECT_TRUE(f.superLook->activeSelf());
    // Now 0.75 s after the request, just past the launch.
    seconds(0.2f);
    EXPECT_EQ(projectiles().size(), 1u);
    EXPECT_TRUE(fromSuper) << "the launch did not leave from the super-arrow look";
    EXPECT_EQ(f.body->superArrow, 0);
    EXPECT_FALSE(f.superLook->activeSelf());
    EXPECT_TRUE(f.normalLook->activeSelf());
    // The normal look waits for the reload as well.
    EXPECT_FALSE(shown(f.normalPoints[0]));
    EXPECT_FALSE(f.body->isShootable());
    // The reload ends at 0.7 + 1.0 = 1.7 s. This step reaches 1.65 s, and the next one 1.8 s.
    seconds(0.9f);
    EXPECT_FALSE(f.body->isShootable());
    seconds(0.15f);
    EXPECT_TRUE(f.body->isShootable());
    EXPECT_TRUE(shown(f.normalPoints[0]));
    EXPECT_EQ(f.body->superArrow, 0);
}

TEST_F(BodyTest, ARequestThatLaunchesNothingSpendsNoSuperArrow) {
    FighterOptions o;
    o.shotLength = 0.5f;
    o.delayShot = 1.4f;
    Fighter f = makeFighter(o);
    frames(1);
    // Two are given, so that one must be left after the single launch; a count of 0 would mean the
    // second request had spent one too.
    f.body->addSuperArrow(2);
    f.body->shot(300, 0, kNoDestination);
    seconds(0.2f);
    f.body->shot(300, 0, kNoDestination); // pending: launches nothing
    // Long enough for the launch at 0.7 s and the reload after it, as the next request needs a
    // loaded bow.
    seconds(2.0f);
    EXPECT_EQ(projectiles().size(), 1u);
    EXPECT_EQ(f.body->superArrow, 1);
    EXPECT_TRUE(f.superLook->activeSelf());

    // A launch step that finds every point hidden launches nothing and spends nothing.
    ASSERT_TRUE(f.body->isShootable());
    f.body->shot(300, 0, kNoDestination);
    // Hidden after the request was accepted but before the launch is due, so it is the launch step
    // itself that finds no point.
    f.superPoint->gameObject()->setActive(false);
    seconds(1.0f);
    EXPECT_EQ(projectiles().size(), 1u);
    EXPECT_EQ(f.body->superArrow, 1);
}

// A look change while the spawn points reload leaves the new look's hidden points out of the
// list; the reload must still bring them back.
TEST_F(BodyTest, ReloadBringsBackPointsHiddenBeforeALookChange) {
    FighterOptions o;
    o.delayShot = 0.0f;
    o.arrowLoadingTime = 0.5f;
    Fighter f = makeFighter(o);
    frames(1);
    f.body->shot(300, 0, kNoDestination);
    frames(2);
    ASSERT_FALSE(shown(f.normalPoints[0]));
    // Each switch rebuilds arrowPosition from the points shown at that moment. Going to the other
    // look and back therefore drops the point that is still reloading.
    f.body->setWeapon(1);
    f.body->setWeapon(0);
    EXPECT_TRUE(f.body->arrowPosition.empty()) << "a hidden point is not in the rebuilt list";
    seconds(0.6f);
    EXPECT_TRUE(shown(f.normalPoints[0]));
    ASSERT_EQ(f.body->arrowPosition.size(), 1u);
    EXPECT_TRUE(f.body->isShootable());
    f.body->shot(300, 0, kNoDestination);
    frames(2);
    EXPECT_EQ(projectiles().size(), 2u);

    // A point marked Destroyed stays out.
    seconds(0.6f);
    // The mark is put on a point that is loaded and shown, so the following request and a full
    // reload time must end with it hidden and off the list.
    f.normalPoints[0]->Destroyed = true;
    f.body->shot(300, 0, kNoDestination);
    frames(2);
    seconds(0.6f);
    EXPECT_TRUE(f.body->arrowPosition.empty());
    EXPECT_FALSE(shown(f.normalPoints[0]));
}

TEST_F(BodyTest, WeaponLooksFollowTheSuperArrowCount) {
    Fighter f = makeFighter({});
    frames(1);
    f.body->addSuperArrow(1);
    EXPECT_TRUE(f.superLook->activeSelf());
    EXPECT_FALSE(f.normalLook->activeSelf());
    // The count stops at 0 instead of going to 1 - 5 = -4, and reaching 0 brings the normal look
    // back.
    f.body->addSuperArrow(-5);
    EXPECT_EQ(f.body->superArrow, 0);
    EXPECT_TRUE(f.normalLook->activeSelf());
    ASSERT_EQ(f.body->arrowPosition.size(), 1u);
    EXPECT_EQ(f.body->arrowPosition[0].get(), f.normalPoints[0]);

    // A look id nobody carries falls back to the first look's.
    f.superLook->getComponent<WeaponIdentifier>()->identifier = 0;
    // Both looks now carry id 0 and none carries 1. The fallback to the first look's id therefore
    // matches both, and the list gets a point from each.
    f.body->setWeapon(1);
    EXPECT_TRUE(f.superLook->activeSelf());
    EXPECT_TRUE(f.normalLook->activeSelf());
    EXPECT_EQ(f.body->arrowPosition.size(), 2u);
}

TEST_F(BodyTest, OnlyAnActiveShieldLetsTheOwnProjectilesThrough) {
    FighterOptions o;
    o.delayShot = 0.0f;
    o.arrowLoadingTime = 0.1f;
    Fighter f = makeFighter(o);
    // The shield hangs below the fighter's own root, which makes it this fighter's shield, and it
    // is in place before the first frame.
    GameObject* shield = rectObject("Shield", f.root, {0, 0}, {150, 200});
    shield->addComponent<ShieldController>();
    auto* shieldCollider = shield->addComponent<BoxCollider2D>();
    shieldCollider->setSize({150, 200});
    frames(1);

    f.body->shot(300, 0, kNoDestination);
    frames(1);
    ASSERT_EQ(projectiles().size(), 1u);
    Collider2D* arrowCollider = projectiles()[0]->getColliders().at(0);
    // The exemption is held for a pair of colliders, so every new projectile needs its own.
    EXPECT_TRUE(Physics2D::getIgnoreCollision(*arrowCollider, *shieldCollider));

    // Switched off before the second request; the 0.2 s wait covers the 0.1 s reload. The new
    // projectile must then have no exemption from the inactive shield.
    shield->setActive(false);
    seconds(0.2f);
    f.body->shot(300, 0, kNoDestination);
    frames(1);
    ASSERT_EQ(projectiles().size(), 2u);
    EXPECT_FALSE(Physics2D::getIgnoreCollision(*projectiles()[1]->getColliders().at(0), *shieldCollider));
}

} // namespace
