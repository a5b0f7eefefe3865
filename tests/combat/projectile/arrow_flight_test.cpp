// Projectile flight: the launch-speed solver against the physics integrator, the nose-turning
// torque, the shot sound threshold and the self-destruction timer.
#include "projectile_fixture.h"

#include "platform/anim/particle_system.h"

#include <limits>
#include <ostream>

using namespace engine;
using projectiletest::ProjectileTest;

namespace {

struct ArcCase {
    const char* name;
    float angle;        // launch angle, degrees
    Vec2 offset;        // destination relative to the arrow's centre of mass
    float gravityScale; // the arrow's authored multiplier
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArrowArc : public ProjectileTest, public ::testing::WithParamInterface<ArcCase> {};

} // namespace

// Box2D integrates semi-implicitly (v += g·dt, then x += v·dt), so after n steps of dt the
// height is y0 + vy·t + ½·g·t² + ½·g·dt·t with t = n·dt: the simulated arc runs below the exact
// one by ½·|g|·dt·t, and x is exact. The solved launch must miss the target by exactly that.
TEST_P(ArrowArc, SolvedLaunchPassesThroughTheDestination) {
    const ArcCase& c = GetParam();
    ArrowController* arrow = spawnArrow({640, 200}, c.angle);
    ASSERT_NE(arrow, nullptr);
    // The multiplier is applied once at creation; set it on a fresh clone before it wakes.
    if (c.gravityScale != 1.0f) {
        arrow->gravityScale = c.gravityScale;
        arrow->rigidBody()->setGravityScale(c.gravityScale);
        arrow->_realGravityScale = c.gravityScale;
    }
    Vec2 start = centreOf(arrow);
    Vec2 dest = start + c.offset;
    float speed = arrow->angleToSpeedToDestination(c.angle, {dest.x, dest.y, 0});
    ASSERT_TRUE(std::isfinite(speed));
    ASSERT_LT(speed * std::sqrt(c.gravityScale), arrow->maxForce) << "the cap would bend the path";
    arrow->shot(speed);

    const float dt = Time::fixedDeltaTime();
    const float g = std::fabs(Physics2D::gravity().y) * arrow->rigidBody()->gravityScale();
    const Vec2 v0 = arrow->rigidBody()->velocity();
    Vec2 previous = centreOf(arrow);
    bool crossed = false;
    for (int i = 1; i <= 400 && !crossed; ++i) {
        frames(1, dt);
        Vec2 now = centreOf(arrow);
        bool passed = c.offset.x > 0 ? now.x >= dest.x : now.x <= dest.x;
        if (!passed) {
            previous = now;
            continue;
        }
        crossed = true;
        float f = (dest.x - previous.x) / (now.x - previous.x);
        float yAtDest = previous.y + f * (now.y - previous.y);
        float flightTime = (dest.x - start.x) / v0.x;
        float integratorDrop = 0.5f * g * dt * flightTime;
        EXPECT_NEAR(yAtDest, dest.y - integratorDrop, 0.3f) << "flight time " << flightTime;
    }
    EXPECT_TRUE(crossed);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArrowArc,
                         ::testing::Values(ArcCase{"Rising45", 45, {500, 100}, 1},
                                           ArcCase{"FlatDown30", 30, {450, -80}, 1},
                                           ArcCase{"Leftwards135", 135, {-400, 50}, 1},
                                           ArcCase{"HeavyArrow", 45, {300, 0}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, HeavierGravityKeepsThePathAndShortensTheFlight) {
    // The same speed along the same angle draws the same curve whatever the multiplier.
    ArrowController* light = spawnArrow({200, 200}, 50);
    ArrowController* heavy = spawnArrow({200, 200}, 50);
    heavy->gravityScale = 4;
    heavy->rigidBody()->setGravityScale(4);
    light->shot(500);
    heavy->shot(500);
    EXPECT_NEAR(glm::length(heavy->rigidBody()->velocity()), 2 * glm::length(light->rigidBody()->velocity()), 1e-3f);
}

TEST_F(ProjectileTest, SolverAnswersNaNWhenNoSpeedReachesThePoint) {
    ArrowController* arrow = spawnArrow({300, 300}, 45);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Vec2 s = centreOf(arrow);
    EXPECT_TRUE(std::isnan(arrow->angleToSpeedToDestination(45, {nan, nan, 0})));
    EXPECT_TRUE(std::isnan(arrow->angleToSpeedToDestination(45, {s.x + 100, nan, 0})));
    // Horizontal launch: no flight time along u.y = 0.
    EXPECT_TRUE(std::isnan(arrow->angleToSpeedToDestination(0, {s.x + 300, s.y, 0})));
    // Above the launch line: gravity only ever bends the path below it.
    EXPECT_TRUE(std::isnan(arrow->angleToSpeedToDestination(45, {s.x + 100, s.y + 500, 0})));
    // Straight up: no horizontal progress.
    EXPECT_TRUE(std::isnan(arrow->angleToSpeedToDestination(90, {s.x + 100, s.y, 0})));

    // Far away the answer is capped at maxForce.
    EXPECT_FLOAT_EQ(arrow->angleToSpeedToDestination(45, {s.x + 100000, s.y, 0}), arrow->maxForce);

    // The free form: the gravity multiplier divides by its square root.
    float plain = arrow->angleToSpeedToDestination(45, {0, 0, 0}, {400, 0, 0}, 1, 1);
    float heavy = arrow->angleToSpeedToDestination(45, {0, 0, 0}, {400, 0, 0}, 1, 4);
    EXPECT_NEAR(plain, std::sqrt(400 * 981.0f), 0.05f); // the range formula at 45 degrees
    EXPECT_NEAR(heavy, plain / 2, 1e-3f);
    EXPECT_TRUE(std::isnan(arrow->angleToSpeedToDestination(0, {0, 0, 0}, {400, 0, 0}, 1, 1)));
}

TEST_F(ProjectileTest, TemplateAndCloneAnswerTheirEffectiveGravityScale) {
    Ref<GameObject> tmpl = Resources::load<GameObject>("Projectiles/Arrow");
    ASSERT_TRUE(tmpl);
    auto* inert = tmpl->getComponent<ArrowController>();
    EXPECT_FLOAT_EQ(inert->realGravityScale(), 1.0f);
    EXPECT_TRUE(std::isnan(inert->_realGravityScale));

    ArrowController* arrow = spawnArrow({300, 300}, 0);
    EXPECT_FLOAT_EQ(arrow->realGravityScale(), 1.0f);
    EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::idle);
    EXPECT_FALSE(arrow->rigidBody()->simulated());
    EXPECT_FALSE(arrow->getComponent<FixedJoint2D>()->enabled());
    EXPECT_EQ(ArrowController::arrowsCollider().size(), 1u);
    destroy(arrow->gameObject());
    frames(1);
    EXPECT_TRUE(ArrowController::arrowsCollider().empty());
}

TEST_F(ProjectileTest, NoseTurnsIntoItsPathOnlyAboveFiveUnitsPerSecond) {
    // With a power-of-two scale a speed of 5 survives the trip to metres and back exactly.
    nlohmann::json settings = ProjectSettings::root();
    settings["physics"]["unitsPerMeter"] = 128;
    ASSERT_TRUE(ProjectSettings::loadText(settings.dump()));
    World::get().reset();
    canvas = makeCanvas();
    struct Case {
        float speed;
        bool turns;
    };
    for (Case c : {Case{5.0f, false}, Case{5.5f, true}, Case{300.0f, true}}) {
        ArrowController* arrow = spawnArrow({300, 300}, 30);
        arrow->shot(0);
        Rigidbody2D* rb = arrow->rigidBody();
        rb->setGravityScale(0);
        rb->setVelocity({c.speed, 0});
        frames(1);
        ASSERT_EQ(rb->velocity(), Vec2(c.speed, 0)) << "the speed must read back exactly";
        frames(3);
        if (c.turns) EXPECT_LT(rb->angularVelocity(), 0) << c.speed; // clockwise, towards 0 degrees
        else EXPECT_EQ(rb->angularVelocity(), 0) << c.speed;
        destroy(arrow->gameObject());
        frames(1);
    }
}

TEST_F(ProjectileTest, NoseFollowsTheArcInFlight) {
    ArrowController* arrow = spawnArrow({100, 150}, 50);
    arrow->destroyDelay = -1;
    arrow->shot(700);
    float worst = 0;
    for (int i = 0; i < 80; ++i) {
        frames(1);
        Vec2 v = arrow->rigidBody()->velocity();
        float travel = std::atan2(v.y, v.x) * math::Rad2Deg;
        float nose = math::eulerZ(arrow->transform()->rotation());
        float err = std::fabs(ArrowController::offsetOfAngle(nose, travel));
        worst = std::max(worst, err);
    }
    // Down from 50 degrees to about -45 over the flight, the nose stays close to the path.
    EXPECT_LT(arrow->rigidBody()->velocity().y, -400);
    EXPECT_LT(worst, 3.0f);
}

// A projectile sticks only when it meets its target nose first, so each authored one must keep
// its nose on its path through a fast flat throw and a high arc, thrown to the right and, as a
// fighter facing left throws it (mirrored), to the left.
TEST_F(ProjectileTest, EveryAuthoredProjectileFliesNoseFirst) {
    struct Launch {
        float angle;
        float speed;
        float scaleX;
    };
    const Launch launches[] = {{0, 1500, 1}, {50, 700, 1}, {0, 1500, -1}, {-50, 700, -1}};
    for (const char* name :
         {"Arrow", "Axe", "Knife", "Tenis", "Spear", "Grenade", "MagicCard", "Brick", "Bottle", "Shovel"}) {
        SCOPED_TRACE(name);
        for (const Launch& l : launches) {
            SCOPED_TRACE(testing::Message() << "angle " << l.angle << ", x scale " << l.scaleX);
            ArrowController* arrow = spawnArrow({640, 300}, l.angle, l.scaleX, std::string("Projectiles/") + name);
            ASSERT_TRUE(arrow);
            arrow->destroyDelay = -1;
            arrow->shot(l.speed);
            float worst = 0;
            for (int i = 0; i < 40; ++i) {
                frames(1);
                Vec2 v = arrow->rigidBody()->velocity() * (l.scaleX < 0 ? -1.0f : 1.0f);
                float travel = std::atan2(v.y, v.x) * math::Rad2Deg;
                float nose = math::eulerZ(arrow->transform()->rotation());
                worst = std::max(worst, std::fabs(ArrowController::offsetOfAngle(nose, travel)));
            }
            // A heavy one lags its arc by a few degrees; a wobble throws it off by tens.
            EXPECT_LT(worst, 10.0f);
            destroy(arrow->gameObject());
            frames(1);
        }
    }
}

TEST_F(ProjectileTest, ShotSoundOnlyAboveTwentyUnitsPerSecond) {
    ArrowController* slow = spawnArrow({300, 300}, 0);
    slow->shot(20.0f);
    EXPECT_EQ(playedCount("shoot"), 0);
    ArrowController* fast = spawnArrow({300, 300}, 0);
    fast->shot(20.01f);
    ASSERT_EQ(playedCount("shoot"), 1);
    const auto& played = NullAudioBackend::played().back();
    EXPECT_TRUE(played.oneShot);
    EXPECT_NEAR(played.volume, 0.4f, 1e-5f);
    EXPECT_FALSE(slow->audioSource->playOnAwake());
}

TEST_F(ProjectileTest, ShotAdvancesTheStartPoseByTheForceTime) {
    ArrowController* arrow = spawnArrow({300, 300}, 0);
    arrow->shot(400, 0.5f);
    Vec3 p = arrow->transform()->position();
    EXPECT_NEAR(p.x, 300 + 400 * 0.5f, 1e-3f);
    EXPECT_NEAR(p.y, 300 - 0.5f * 981 * 0.25f, 1e-3f);
    EXPECT_NEAR(arrow->rigidBody()->velocity().y, -981 * 0.5f, 1e-2f);
    EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::simulating);
    EXPECT_TRUE(arrow->rigidBody()->simulated());

    auto r = ArrowController::getPositionAfterTime({1, 2}, {3, 4}, {0, -2}, 2);
    EXPECT_EQ(r[0], Vec2(7, 6));
    EXPECT_EQ(r[1], Vec2(3, 0));
    EXPECT_FLOAT_EQ(ArrowController::sAfterTime(1, 3, -2, 2), 3);
    EXPECT_FLOAT_EQ(ArrowController::velocityAfterTime(3, -2, 2), -1);
    EXPECT_FLOAT_EQ(ArrowController::outInfinity(std::numeric_limits<float>::infinity()), 3.4028235e38f);
    EXPECT_FLOAT_EQ(ArrowController::outInfinity(7), 7);
}

TEST_F(ProjectileTest, UnusableLaunchIsLoggedAndTheArrowDropsFromRest) {
    ArrowController* arrow = spawnArrow({300, 300}, 0);
    LogCapture log;
    arrow->shot(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.contains(LogLevel::Error, "unusable launch"));
    EXPECT_EQ(arrow->rigidBody()->velocity(), Vec2(0, 0));
    frames(5);
    EXPECT_TRUE(std::isfinite(arrow->transform()->position().y));
    EXPECT_LT(arrow->transform()->position().y, 300);
}

TEST_F(ProjectileTest, DestroyDelayZeroGoesNextFrameNegativeNever) {
    ArrowController* quick = spawnArrow({300, 300}, 0);
    quick->destroyDelay = 0;
    Ref<GameObject> quickObject = quick->gameObject();
    quick->shot(100);
    EXPECT_TRUE(quickObject);
    frames(1);
    EXPECT_FALSE(quickObject);

    ArrowController* kept = spawnArrow({300, 300}, 0);
    kept->destroyDelay = -1;
    Ref<GameObject> keptObject = kept->gameObject();
    kept->shot(100);
    frames(600);
    EXPECT_TRUE(keptObject);
    // ... until its parent goes.
    destroy(canvas);
    frames(1);
    EXPECT_FALSE(keptObject);
}

TEST_F(ProjectileTest, AuthoredDelayDestroysAfterItsSecondsAndStopDestroyKeepsIt) {
    ArrowController* timed = spawnArrow({300, 300}, 0);
    EXPECT_FLOAT_EQ(timed->destroyDelay, 5.0f); // the authored value
    Ref<GameObject> timedObject = timed->gameObject();
    ArrowController* stopped = spawnArrow({300, 300}, 0);
    Ref<GameObject> stoppedObject = stopped->gameObject();
    timed->shot(50);
    stopped->shot(50);
    stopped->stopDestroy();
    World::get().stepSeconds(4.9f);
    EXPECT_TRUE(timedObject);
    World::get().stepSeconds(0.2f);
    EXPECT_FALSE(timedObject);
    EXPECT_TRUE(stoppedObject);
}

TEST_F(ProjectileTest, ParticleChildrenStartAndStopByPath) {
    ArrowController* arrow = spawnArrow({300, 300}, 0);
    GameObject* holder = GameObject::create("Fx", arrow->gameObject());
    GameObject* sparks = GameObject::create("Sparks", holder);
    auto* ps = sparks->addComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->stop();
    arrow->startParticle("Fx/Sparks");
    EXPECT_TRUE(ps->isPlaying());
    arrow->stopParticle("Fx/Sparks");
    EXPECT_FALSE(ps->isPlaying());
    arrow->startParticle("Nothing/There"); // no such child: nothing happens

    struct Case {
        const char* method;
        float stopsAfter; // seconds of game time
    };
    for (Case c :
         {Case{"stopParticleDelay", 0.4f}, Case{"stopParticleDelay0p2", 0.2f}, Case{"stopParticleDelay0p1", 0.2f}}) {
        arrow->startParticle("Fx/Sparks");
        ASSERT_TRUE(arrow->typeInfo()->invoke(arrow, c.method, std::string("Fx/Sparks"))) << c.method;
        World::get().stepSeconds(c.stopsAfter - 0.06f);
        EXPECT_TRUE(ps->isPlaying()) << c.method;
        World::get().stepSeconds(0.1f);
        EXPECT_FALSE(ps->isPlaying()) << c.method;
    }
}

TEST_F(ProjectileTest, ArrowGlancingOffABoxKeepsFlying) {
    // Flat against a box with no sharpness: the physics bounces it and nothing sticks.
    GameObject* target = box("Wall", {700, 300}, {60, 400});
    ArrowController* arrow = spawnArrow({400, 300}, 0);
    arrow->sharpness = 0;
    arrow->rigidBody()->setGravityScale(0); // a straight flight
    projectiletest::HitLog hits;
    hits.listen(arrow);
    arrow->shot(600);
    frames(40);
    EXPECT_TRUE(arrow->firstCollide);
    EXPECT_EQ(hits.count, 0);
    EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::simulating);
    EXPECT_EQ(arrow->gameObject()->parent(), canvas);
    EXPECT_LT(arrow->transform()->position().x, 671) << "it stays out of the wall";
    EXPECT_LE(arrow->rigidBody()->velocity().x, 0.0f) << "stopped or thrown back";
    (void)target;
}
