// Hits on the fighter root: the headshot rule, blood, sounds, the impact kept for the fall.
#include "combat/root/root_fixture.h"

#include <cmath>

namespace roottest {
namespace {

using HC = StickmanArcherCharacter::HealthChangeType;

// Takes the world rotation, so a mirrored or turned parent is included in the angle.
float zAngle(engine::GameObject* go) { return engine::math::eulerZ(go->transform()->rotation()); }

// Strikes one part at each depth with the same 40 damage. The head counts and so does its direct
// child, but the grandchild does not, so the rule looks exactly one level up.
TEST_F(RootTest, HeadshotsTripleTheDamageOnListedPartsAndTheirChildrenOnly) {
    struct Case {
        const char* path;
        float removed;
        bool headshot;
    };
    const Case cases[] = {
        {"Pelvis", 40, false},
        {"Pelvis/Head", 120, true},
        {"Pelvis/Head/HeadChild", 120, true},
        {"Pelvis/Head/HeadChild/HeadGrandchild", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FighterOptions o;
        // The tripled hit takes 120. With a maximum of 200 the fighter survives it at 80, which
        // matters because a killing blow plays no hit sound and uses another blood duration.
        o.maximumHealth = 200;
        StickmanArcherCharacter* f = fighter(o);
        // The backend's record outlives a fighter, so without this the second case would count the
        // first one's sound too.
        engine::NullAudioBackend::clearPlayed();
        hit(f, c.path, 40);

        EXPECT_FLOAT_EQ(f->health->currentHealth, 200 - c.removed);
        ASSERT_EQ(f->healthChanges.size(), 1u);
        EXPECT_EQ(f->healthChanges[0], c.headshot ? HC::headshot : HC::damage);
        EXPECT_EQ(f->lastHitHeadshot, c.headshot);
        EXPECT_EQ(f->headshot, c.headshot);
        EXPECT_EQ(childrenNamed(f->gameObject(), "HeadshotTip").size(), c.headshot ? 1u : 0u);
        EXPECT_EQ(playedCount("behit"), 1);

        // The burst sits on the struck part, sized by the damage dealt.
        engine::GameObject* struck = part(f, c.path);
        // Searched below the struck part rather than the fighter, so a burst hung on the wrong
        // part is not found.
        auto bursts = childrenNamed(struck, "Blood");
        ASSERT_EQ(bursts.size(), 1u);
        auto* blood = bursts[0]->getComponent<BloodController>();
        EXPECT_FLOAT_EQ(blood->duration, 0.12f);
        // The scale follows the damage after tripling: 2 * 40 / 140 is about 0.57 and 2 * 120 /
        // 140 about 1.71.
        EXPECT_FLOAT_EQ(blood->rateOverTimeScale, 2.0f * c.removed / 140.0f);

        ASSERT_TRUE(f->lastImpactInfo.has_value());
        EXPECT_EQ(f->lastImpactInfo->Collider.get(), struck->getComponent<engine::Collider2D>());
        // The collider is that of the struck part, but the body is the pelvis's in every case,
        // even for a hit on the head's grandchild.
        EXPECT_EQ(f->lastImpactInfo->Rigidbody.get(), part(f, "Pelvis")->getComponent<engine::Rigidbody2D>());
        EXPECT_EQ(f->lastImpactInfo->Force, engine::Vec2(600, 0));
        engine::destroy(f->gameObject());
        // Lets the destruction take effect before the next case builds its fighter.
        frames(1);
    }
}

TEST_F(RootTest, HeadshotTipShowsBesideTheRootOnTheSideTheBodyFaces) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        FighterOptions o;
        o.facing = facing;
        o.maximumHealth = 500;
        StickmanArcherCharacter* f = fighter(o);
        hit(f, "Pelvis/Head", 10);
        auto tips = childrenNamed(f->gameObject(), "HeadshotTip");
        ASSERT_EQ(tips.size(), 1u);
        engine::Vec3 corners[4];
        f->rectTransform()->getWorldCorners(corners);
        engine::Vec3 at = tips[0]->transform()->position();
        // The sides are those of the root's own rectangle, where corner 2 is the upper right and
        // corner 0 the lower left for both facings. The tip stands 30 units outside the edge in
        // front of the body.
        EXPECT_NEAR(at.x, facing > 0 ? corners[2].x + 30 : corners[0].x - 30, 1e-3);
        EXPECT_NEAR(at.y, corners[2].y, 1e-3);
        engine::destroy(f->gameObject());
        frames(1);
    }
}

TEST_F(RootTest, BloodSpraysBackTowardsTheShooterForEitherFacing) {
    // The arrow flies +x: a right-facing body bleeds towards -x, a mirrored one along its own +x.
    for (auto [facing, angle] : {std::pair{1.0f, 180.0f}, std::pair{-1.0f, 0.0f}}) {
        SCOPED_TRACE(facing);
        FighterOptions o;
        o.facing = facing;
        StickmanArcherCharacter* f = fighter(o);
        hit(f, "Pelvis", 10);
        auto bursts = childrenNamed(part(f, "Pelvis"), "Blood");
        ASSERT_EQ(bursts.size(), 1u);
        float got = zAngle(bursts[0]);
        // Adding a full turn before taking the remainder makes -180 and 180 compare equal.
        EXPECT_NEAR(std::fmod(got + 360.0f, 360.0f), angle, 1e-2) << got;
        engine::destroy(f->gameObject());
        frames(1);
    }
}

// A hit of 100 on the default maximum of 100 brings the health to exactly 0. The deaths are
// counted before any frame runs, so the whole death has to happen inside the hit.
TEST_F(RootTest, LethalHitPlaysNoHitSoundAndTheFighterDiesOnce) {
    StickmanArcherCharacter* f = fighter();
    int deaths = 0;
    f->onDie.add([&] { ++deaths; });
    engine::NullAudioBackend::clearPlayed();

    hit(f, "Pelvis", 100);
    EXPECT_EQ(playedCount("behit"), 0);
    EXPECT_EQ(playedCount("die"), 1);
    auto bursts = childrenNamed(part(f, "Pelvis"), "Blood");
    ASSERT_EQ(bursts.size(), 1u);
    // A killing blow bleeds for 0.13 where a survived one has 0.12.
    EXPECT_FLOAT_EQ(bursts[0]->getComponent<BloodController>()->duration, 0.13f);
    EXPECT_FLOAT_EQ(bursts[0]->getComponent<BloodController>()->rateOverTimeScale, 2.0f * 100 / 140);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(f->health->currentHealth, 0.0f);
    EXPECT_FALSE(f->archer()->alive) << "the body turned into a ragdoll";

    // Later blows, an explosion's direct call and another empty health change nothing.
    hit(f, "Pelvis", 50);
    // Three ways into death are tried on a fighter already dead: a hit, the call with a force and
    // the plain call. None may raise the event or play the sound again.
    f->die(nullptr, {10, 10});
    f->die();
    frames(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(playedCount("die"), 1);
    EXPECT_EQ(playedCount("behit"), 0);
    EXPECT_EQ(f->healthChanges.size(), 2u) << "a hit on the dead still records its kind";
}

// For an immortal fighter death is only an event. It is raised once, the health stays at 0, and
// neither the ragdoll nor the removal follows.
TEST_F(RootTest, ImmortalFighterRaisesOnDieOnceAndStaysStanding) {
    FighterOptions o;
    o.immortal = true;
    StickmanArcherCharacter* f = fighter(o);
    int deaths = 0;
    f->onDie.add([&] { ++deaths; });

    hit(f, "Pelvis", 100);
    EXPECT_EQ(deaths, 1);
    hit(f, "Pelvis", 30);
    f->die(nullptr, {0, 0});
    frames(5);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(f->archer()->alive);
    // The parent is compared because a body that came loose from its root could still report
    // itself alive.
    EXPECT_EQ(f->archer()->transform()->parent(), f->transform()) << "the body stays on its root";
    EXPECT_FLOAT_EQ(f->health->currentHealth, 0.0f);
    EXPECT_TRUE(f->gameObject()->isAlive());
}

TEST_F(RootTest, ExplosionDeathEmptiesTheHealthAndKeepsTheLastHitRecord) {
    FighterOptions o;
    // A headshot of 10 takes 30, so 300 keeps the fighter well alive and leaves the later death to
    // die() alone.
    o.maximumHealth = 300;
    StickmanArcherCharacter* f = fighter(o);
    int deaths = 0, healthDeaths = 0, changes = 0;
    f->onDie.add([&] { ++deaths; });
    f->health->onDie.add([&] { ++healthDeaths; });
    f->health->onHealthChange.add([&](float, float) { ++changes; });
    hit(f, "Pelvis/Head", 10);
    ASSERT_TRUE(f->lastHitHeadshot);
    // Drops the change counted for the hit, so that the 1 below belongs to die().
    changes = 0;

    // The explosion's own killing step decides about lastHitHeadshot; the death leaves it alone.
    f->die(nullptr, {30, 40});
    EXPECT_TRUE(f->lastHitHeadshot);
    EXPECT_FLOAT_EQ(f->health->currentHealth, 0.0f);
    EXPECT_EQ(changes, 1);
    // Emptying the health raises its own onDie while the fighter is already dying. Both events
    // must still come once each, so the one may not start the other again.
    EXPECT_EQ(healthDeaths, 1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(RootTest, SkillHitFindsTheFightersPartAlongTheRayAndIsNeverAHeadshot) {
    StickmanArcherCharacter* f = fighter();
    frames(2); // the physics world sees the parts
    engine::Vec3 head = part(f, "Pelvis/Head")->transform()->position();
    // The arguments are damage, ray origin and direction. The ray starts 200 units left of the
    // head at its height, yet only 30 is taken, not 90, because this overload never triples.
    f->beHit(30, engine::Vec2(head.x - 200, head.y), {1, 0});
    EXPECT_FLOAT_EQ(f->health->currentHealth, 70.0f);
    EXPECT_FALSE(f->lastHitHeadshot);
    EXPECT_FALSE(f->headshot);
    ASSERT_TRUE(f->lastImpactInfo.has_value());
    // The direction is kept as the force just as it was passed in, unlike the 600 of an arrow hit.
    EXPECT_EQ(f->lastImpactInfo->Force, engine::Vec2(1, 0));
    EXPECT_TRUE(f->lastImpactInfo->Rigidbody);

    // A ray that misses the fighter keeps no impact and shows no blood.
    f->beHit(10, engine::Vec2(head.x - 200, head.y + 1000), {1, 0});
    // The record of the first hit has to be cleared, or the fall would use an impact from another
    // blow. The damage itself does not need a hit part: 70 - 10 = 60.
    EXPECT_FALSE(f->lastImpactInfo.has_value());
    EXPECT_FLOAT_EQ(f->health->currentHealth, 60.0f);
}

TEST_F(RootTest, DyingForCoinsDropsAPickUpOnlyWhileTheGameIsPlaying) {
    struct Case {
        bool playing;
        bool earlierHeadshot;
        int cost; // 0: no pick-up
    };
    // The killing hit lands on the pelvis in every row, so the 15 instead of 10 comes from the
    // head hit before it. The last row would be worth the most but drops nothing, as no game is
    // playing.
    for (const Case c : {Case{true, true, 15}, Case{true, false, 10}, Case{false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.playing << c.earlierHeadshot);
        PlayingSceneController::playing = c.playing;
        FighterOptions o;
        o.dieforCoin = true;
        o.maximumHealth = 200;
        StickmanArcherCharacter* f = fighter(o);
        if (c.earlierHeadshot) hit(f, "Pelvis/Head", 10);
        hit(f, "Pelvis", 500);
        auto coins = childrenNamed(canvas, "CoinTake");
        ASSERT_EQ(coins.size(), c.cost ? 1u : 0u);
        if (c.cost) {
            EXPECT_EQ(coins[0]->getComponent<CoinTakeController>()->cost, c.cost);
        }
        // The pick-up hangs on the canvas and outlives the fighter, so it has to be removed
        // separately or the next case would count it.
        for (auto* coin : coins) engine::destroy(coin);
        engine::destroy(f->gameObject());
        frames(1);
    }
}

TEST_F(RootTest, FighterWithoutItsResourcesStaysInertWithALoggedError) {
    // Replaces the shield by a bare rectangle. It must be registered before the fighter is made,
    // since the resources are looked up during creation, and the log capture has to be open by
    // then too.
    engine::Resources::add<engine::GameObject>("shield", rectTemplate("shield"));
    engine::LogCapture log;
    StickmanArcherCharacter* f = fighter();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"shield\""));
    EXPECT_FALSE(f->usable());
    EXPECT_EQ(f->archer()->getComponent<CharacterDamageReceiver>(), nullptr);
    engine::Collision2D coll = strike(part(f, "Pelvis"));
    // Calls the fighter directly, because without a damage receiver on the body a real collision
    // would not reach it. The refusal must therefore sit in beHit itself.
    f->beHit(40, &coll);
    EXPECT_FLOAT_EQ(f->health->currentHealth, 100.0f);
    EXPECT_FALSE(f->addShield(true, true, 5));
    f->die();
    frames(2);
    EXPECT_TRUE(f->archer()->alive);
}

} // namespace
} // namespace roottest
