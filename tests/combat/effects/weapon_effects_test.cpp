// The weapons' own effects on a small field built in code: an explosive kills every unshielded
// fighter in its area once, an area explosion deals 67 per receiver once, the tennis ball bounces
// about the surface it struck, and a snowball bursts once however many contacts it has.
#include "combat/effects/boom_controller.h"
#include "combat/effects/explode_behavior2.h"
#include "combat/effects/snow_weapon_controller.h"
#include "combat/effects/tennis_mirror.h"
#include "combat/root/root_fixture.h"
#include "platform/assets/layers.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/fixed_joint_2d.h"
#include "platform/ui/image.h"

#include <cmath>

namespace roottest {
namespace {

class WeaponEffectTest : public RootTest {};

TEST_F(WeaponEffectTest, AnExplosiveKillsEveryUnshieldedFighterInItsAreaExactlyOnce) {
    // Three fighters in the area (one behind a shield) and one beyond it.
    struct Placed {
        engine::Vec2 at;
        bool shielded;
        bool dies;
    };
    // Distances from the origin are 150, 150, 120 and 600 against an area of radius 260. The third
    // fighter is the nearest of all, so only its shield can explain its survival, and the fourth
    // is 340 units out of reach.
    const Placed placed[] = {
        {{-150, 0}, false, true}, {{150, 0}, false, true}, {{0, 120}, true, false}, {{600, 0}, false, false}};
    std::vector<StickmanArcherCharacter*> fighters;
    std::vector<int> deaths(std::size(placed), 0);
    for (size_t i = 0; i < std::size(placed); ++i) {
        FighterOptions o;
        o.at = placed[i].at;
        StickmanArcherCharacter* f = fighter(o);
        if (placed[i].shielded) {
            ASSERT_TRUE(f->addShield(false, true, 5));
        }
        // The listener copies i but refers to deaths, so each fighter counts into its own slot. A
        // counter rather than a flag lets a second death show up as 2.
        f->onDie.add([&deaths, i] { ++deaths[i]; });
        fighters.push_back(f);
    }
    frames(1);

    engine::GameObject* boom = rectChild("Boom", canvas, {40, 40});
    // Inactive until the children and the affected area are in place, so the explosive does not
    // wake half built.
    boom->setActive(false);
    boom->addComponent<engine::Image>();
    engine::GameObject* area = rectChild("Area", boom, {0, 0});
    auto* circle = area->addComponent<engine::CircleCollider2D>();
    circle->setRadius(260);
    // Disabled, the circle makes no contacts of its own while the field is set up.
    circle->setEnabled(false);
    // Both pictures start hidden, so finding the Exploder active later proves that the blast
    // switched it on.
    rectChild("Exploder", boom, {80, 80})->setActive(false);
    rectChild("Image", boom, {40, 40})->setActive(false);
    auto* explosive = boom->addComponent<BoomController>();
    explosive->affectArea = circle;
    int explosions = 0;
    explosive->onExplode.add([&] { ++explosions; });
    boom->setActive(true);
    frames(1);

    // Two calls in one frame (two arrows, or a ray and an arrow): one explosion.
    explosive->OnBoomCollision(nullptr, nullptr);
    explosive->OnBoomCollision(nullptr, nullptr);
    frames(2);
    EXPECT_EQ(explosions, 1);
    for (size_t i = 0; i < std::size(placed); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(deaths[i], placed[i].dies ? 1 : 0);
        EXPECT_EQ(fighters[i]->archer()->alive, !placed[i].dies);
    }
    EXPECT_TRUE(boom->findChild("Exploder")->activeSelf());
    EXPECT_FALSE(boom->getComponent<engine::Image>()->enabled());
    // The reference turns false once the object is destroyed, where the raw pointer would be left
    // dangling. 1.1 s gives the one-second removal a small margin.
    engine::Ref<engine::GameObject> kept(boom);
    seconds(1.1f);
    EXPECT_FALSE(kept) << "the explosive goes 1 s after the blast";
}

TEST_F(WeaponEffectTest, AnAreaExplosionHitsEachReceiverOnceThroughShields) {
    FighterOptions near;
    near.at = {0, 0};
    StickmanArcherCharacter* inside = fighter(near);
    ASSERT_TRUE(inside->addShield(false, true, 5));
    FighterOptions far;
    // 700 units from the centre of a blast whose radius is 200, so this fighter is the control
    // that must keep its full health.
    far.at = {700, 0};
    StickmanArcherCharacter* outside = fighter(far);
    frames(1);

    engine::GameObject* blast = rectChild("Explosion", canvas, {10, 10});
    blast->setActive(false);
    engine::GameObject* physic = rectChild("Physic", blast, {0, 0});
    auto* circle = physic->addComponent<engine::CircleCollider2D>();
    circle->setRadius(200);
    circle->setEnabled(false);
    blast->addComponent<ExplodeBehavior2>();
    blast->setActive(true);
    engine::Ref<engine::GameObject> kept(blast);
    // Nothing sets the blast off by a call: activating the object is enough, and the damage has
    // landed within these two frames.
    frames(2);
    // Every part of the fighter lies in the circle; the fighter takes 67 once, shield or not.
    EXPECT_FLOAT_EQ(inside->health->currentHealth, 100.0f - ExplodeBehavior2::kDamage);
    EXPECT_FLOAT_EQ(outside->health->currentHealth, 100.0f);
    // Together with the two frames above, the blast has had about 0.38 s to remove itself.
    seconds(0.35f);
    EXPECT_FALSE(kept);
}

// A plain TEST is enough here, as reflect is a static function on two vectors and needs no world.
TEST(TennisBounce, MirrorsAboutTheSurfaceNormalInAnyDirection) {
    struct Case {
        engine::Vec2 velocity, normal, expected;
    };
    // The root of one half gives the normal (h, h) a length of 1, since 0.5 + 0.5 = 1.
    const float h = std::sqrt(0.5f);
    // Expected values follow v - 2(v·n)/(n·n)·n. For (200, -200) and (-0.6, 0.8) the dot product
    // is -120 - 160 = -280, so 560·n = (-336, 448) is added, which gives (-136, 248). Dividing by
    // n·n is what makes (0, -7) act like (0, 1), and it is also why a zero normal needs its own
    // case.
    const Case cases[] = {
        {{300, -400}, {0, 1}, {300, 400}},         // floor
        {{300, -400}, {0, -7}, {300, 400}},        // the normal's sign and length do not matter
        {{300, 100}, {-1, 0}, {-300, 100}},        // wall
        {{0, -500}, {h, h}, {500, 0}},             // a slope of 45 degrees turns a fall sideways
        {{200, -200}, {-0.6f, 0.8f}, {-136, 248}}, // any other slope
        {{120, 80}, {0, 0}, {120, 80}},            // no normal: unchanged
    };
    for (const Case& c : cases) {
        engine::Vec2 out = TennisMirror::reflect(c.velocity, c.normal);
        EXPECT_NEAR(out.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(out.y, c.expected.y, 1e-3f);
        // Squared speeds are compared, up to 250000 here, so the tolerance is wider than that of
        // the components.
        EXPECT_NEAR(out.x * out.x + out.y * out.y, c.velocity.x * c.velocity.x + c.velocity.y * c.velocity.y, 1.0f)
            << "a mirror keeps the speed";
    }
}

TEST_F(WeaponEffectTest, ABallTurnsLooseAndFliesOffTheSurfaceItStruck) {
    engine::GameObject* ball = rectChild("Tenis", canvas, {20, 20});
    auto* body = ball->addComponent<engine::Rigidbody2D>();
    // The body starts out of the simulation and the joint disabled, so the later check that the
    // body is simulated shows a change made by the mirror.
    body->setSimulated(false);
    ball->addComponent<engine::FixedJoint2D>()->setEnabled(false);
    ball->addComponent<engine::CircleCollider2D>()->setRadius(10);
    auto* arrow = ball->addComponent<ArrowController>();
    // The ArrowController is gone a few frames after the bounce, yet its delay must still decide
    // when the ball is removed.
    arrow->destroyDelay = 2.0f;
    auto* mirror = ball->addComponent<TennisMirror>();
    frames(1);

    // Struck a slope facing up and left while falling to the right.
    engine::ContactPoint2D cp;
    cp.normal = {-0.6f, 0.8f};
    // The relative velocity is the opposite of the ball's own, which is (2000, -2000). Mirrored
    // about the normal, that becomes (-1360, 2480), up and to the left. Mirroring (-2000, 2000) as
    // it stands would give (1360, -2480) and fail both sign checks below.
    engine::Collision2D hit(nullptr, nullptr, ball->getComponent<engine::Collider2D>(), body, engine::Vec2(-2000, 2000),
                            {cp});
    mirror->beMirror(30, arrow, hit);
    frames(3);
    engine::Ref<engine::GameObject> kept(ball);
    EXPECT_EQ(ball->getComponent<ArrowController>(), nullptr);
    EXPECT_EQ(ball->getComponent<TennisMirror>(), nullptr);
    EXPECT_TRUE(body->simulated());
    // Only the signs are checked, because the simulation has already moved the ball for some
    // frames.
    engine::Vec2 v = body->velocity();
    EXPECT_LT(v.x, 0.0f) << "off the slope to the left";
    EXPECT_GT(v.y, 0.0f);
    seconds(2.1f);
    EXPECT_FALSE(kept) << "gone after the projectile's destroyDelay";
}

TEST_F(WeaponEffectTest, ASnowballBurstsOnceOnSeveralContactsInAFrame) {
    engine::GameObject* ball = rectChild("Snowball", canvas, {20, 20});
    ball->addComponent<engine::Rigidbody2D>()->setSimulated(false);
    ball->addComponent<engine::FixedJoint2D>()->setEnabled(false);
    auto* arrow = ball->addComponent<ArrowController>();
    engine::GameObject* picture = rectChild("Ball", ball, {20, 20});
    picture->addComponent<engine::Image>();
    engine::GameObject* burst = rectChild("Burst", ball, {4, 4});
    auto* particles = burst->addComponent<engine::ParticleSystem>();
    // With neither autoplay nor looping, the particles can run only if the snowball starts them,
    // and they end by themselves.
    particles->main.playOnAwake = false;
    particles->main.loop = false;
    burst->setActive(false);
    auto* snow = ball->addComponent<SnowWeaponController>();
    snow->Image = picture->getComponent<engine::Image>();
    snow->SnowExploder = particles;
    frames(1);

    engine::Collision2D touch;
    // A collision, a trigger and a mirror call follow with no frame between them, so all three
    // reach the ball before any pending removal is carried out. The default-made collision also
    // shows that no contact point is needed.
    snow->onCollisionEnter2D(touch);
    engine::GameObject* boomObject = rectChild("BoomBarrel", canvas, {10, 10});
    auto* trigger = boomObject->addComponent<engine::CircleCollider2D>();
    snow->onTriggerEnter2D(*trigger);
    snow->beMirror(10, arrow, touch);
    engine::Ref<engine::GameObject> kept(ball);
    // Followed apart from the ball, as the picture must vanish at the burst while the ball stays
    // to carry the particles.
    engine::Ref<engine::GameObject> keptPicture(picture);
    frames(3);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(keptPicture);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_TRUE(particles->isPlaying() || particles->isAlive());
    // With both components gone, later contacts have nothing left on the ball that could burst it
    // again.
    EXPECT_EQ(ball->getComponent<ArrowController>(), nullptr);
    EXPECT_EQ(ball->getComponent<SnowWeaponController>(), nullptr);
    EXPECT_EQ(ball->layer(), engine::Layers::nameToLayer("UI"));
    seconds(5.1f);
    EXPECT_FALSE(kept);
}

} // namespace
} // namespace roottest
