// The shield and freeze effects on a fighter: their timing, mirroring and replacement.
#include "combat/root/root_fixture.h"

namespace roottest {
namespace {

// The shield gets 5 s and the checks stay about 0.2 s clear of each switch, so a frame of rounding
// cannot tip them: at 3.8 s it still shows, at 4.2 s the flag is off but the object lives on, and
// at 5.2 s it is gone.
TEST_F(RootTest, ShieldHidesAfterFourSecondsGoesAfterFiveAndMirrorsForALeftFacingBody) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        FighterOptions o;
        o.facing = facing;
        StickmanArcherCharacter* f = fighter(o);
        ASSERT_TRUE(f->addShield(false, true, 5));
        EXPECT_FALSE(f->addShield(false, true, 5)) << "a shield is up";
        frames(1);
        ShieldController* shield = f->activeShield();
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->archer.get(), f);
        EXPECT_FLOAT_EQ(shield->transform()->localScale().x, facing);
        // This pointer belongs to the shield's object, so it may be read only while that object
        // lives. The last read is at 4.2 s; the checks after 5 s ask the fighter again instead.
        auto* animator = shield->getComponent<engine::Animator>();
        seconds(3.8f);
        EXPECT_TRUE(animator->getBool("show"));
        seconds(0.4f);
        EXPECT_FALSE(animator->getBool("show")) << "hiding for the last second";
        ASSERT_NE(f->activeShield(), nullptr);
        seconds(1.0f);
        EXPECT_EQ(f->activeShield(), nullptr);
        EXPECT_TRUE(childrenNamed(f->gameObject(), "shield").empty());
        // Clears this pass's fighter away before the next facing builds its own; destruction is
        // deferred, so a frame has to run.
        engine::destroy(f->gameObject());
        frames(1);
    }
}

TEST_F(RootTest, OnlyAnActiveShieldCounts) {
    StickmanArcherCharacter* f = fighter();
    ASSERT_TRUE(f->addShield(false, true, 5));
    frames(1);
    ShieldController* first = f->activeShield();
    ASSERT_NE(first, nullptr);
    // Switched off, not destroyed: the object still exists under the fighter, yet it must neither
    // be returned nor block an unforced shield.
    first->gameObject()->setActive(false);
    EXPECT_EQ(f->activeShield(), nullptr);
    EXPECT_TRUE(f->addShield(false, true, 5)) << "a switched-off shield protects nothing";

    // A forced shield replaces the one that is up; the one being torn down no longer counts.
    ShieldController* second = f->activeShield();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(f->addShield(true, true, 2));
    // Destruction is only pending here, so the old and the new shield exist together for a moment.
    // The duration of 2 instead of 5 proves that the fighter answers with the new one.
    EXPECT_TRUE(second->gameObject()->isDestroyPending());
    ShieldController* third = f->activeShield();
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->duration, 2.0f);
}

TEST_F(RootTest, FreezeStopsTheClipsForThreeSecondsThenUnfreezes) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        FighterOptions o;
        o.facing = facing;
        StickmanArcherCharacter* f = fighter(o);
        // The callbacks hold these counters by reference, which is why the fighter is destroyed,
        // and a frame run, before the pass ends and the counters go out of scope.
        int frozen = 0, thawed = 0;
        f->onFreeze.add([&] { ++frozen; });
        f->onUnfreeze.add([&] { ++thawed; });
        auto* clips = f->archer()->getComponent<engine::Animation>();

        ASSERT_TRUE(f->addFreeze(false));
        frames(1);
        EXPECT_EQ(frozen, 1);
        EXPECT_TRUE(f->freeze());
        EXPECT_FALSE(clips->enabled());
        EXPECT_FALSE(f->addFreeze(false)) << "already frozen";
        auto effects = childrenNamed(f->gameObject(), "freeze");
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_FLOAT_EQ(effects[0]->transform()->localScale().x, facing);
        // The offset follows the facing as the scale does: x = 12 for a fighter facing right, -12
        // for one facing left.
        EXPECT_FLOAT_EQ(effects[0]->transform()->localPosition().x, 12 * facing);

        // Just short of the 3 s; the 0.3 s that follow carry the clock to about 3.1 s, past the
        // end.
        seconds(2.8f);
        EXPECT_EQ(thawed, 0);
        seconds(0.3f);
        EXPECT_EQ(thawed, 1);
        EXPECT_FALSE(f->freeze());
        EXPECT_TRUE(clips->enabled());
        EXPECT_TRUE(childrenNamed(f->gameObject(), "freeze").empty());
        engine::destroy(f->gameObject());
        frames(1);
    }
}

TEST_F(RootTest, ForcedSecondFreezeReplacesTheFirstWithoutItsUnfreeze) {
    StickmanArcherCharacter* f = fighter();
    int thawed = 0;
    f->onUnfreeze.add([&] { ++thawed; });
    ASSERT_TRUE(f->addFreeze(false));
    // The first freeze would end at 3 s, the forced one, begun at 2 s, ends at 5 s. The check at 4
    // s would catch a leftover first timer, and the one at 5.2 s expects a single unfreeze in
    // total.
    seconds(2.0f);
    ASSERT_TRUE(f->addFreeze(true));
    seconds(2.0f); // past the first freeze's end
    EXPECT_EQ(thawed, 0);
    EXPECT_TRUE(f->freeze());
    EXPECT_EQ(childrenNamed(f->gameObject(), "freeze").size(), 1u);
    seconds(1.2f); // the second runs its full 3 s
    EXPECT_EQ(thawed, 1);
    EXPECT_FALSE(f->freeze());
}

TEST_F(RootTest, FreezeEnemyFreezesOnlyFightersOfTheOtherSide) {
    FighterOptions a;
    // Sides are told apart by layer: self and ally share 8, the enemy has 16.
    a.layer = 8;
    StickmanArcherCharacter* self = fighter(a);
    StickmanArcherCharacter* ally = fighter(a);
    FighterOptions b;
    b.layer = 16;
    b.at = {800, 300};
    StickmanArcherCharacter* enemy = fighter(b);

    EXPECT_TRUE(self->freezeEnemy(false));
    frames(1);
    EXPECT_TRUE(enemy->freeze());
    EXPECT_FALSE(ally->freeze());
    EXPECT_FALSE(self->freeze());
    EXPECT_FALSE(self->freezeEnemy(false)) << "nobody left to freeze";
    // The answer tells whether somebody was frozen. The enemy already is, so the unforced call
    // finds nobody, while the forced one freezes it anew.
    EXPECT_TRUE(self->freezeEnemy(true));
}

TEST_F(RootTest, DeathTakesAwayShieldAndFreeze) {
    StickmanArcherCharacter* f = fighter();
    f->addShield(false, true, 5);
    f->addFreeze(false);
    frames(1);
    hit(f, "Pelvis", 100);
    frames(1);
    EXPECT_EQ(f->activeShield(), nullptr);
    EXPECT_TRUE(childrenNamed(f->gameObject(), "freeze").empty());
    // Force overrides an effect that is already running, but not death.
    EXPECT_FALSE(f->addShield(true, true, 5));
    EXPECT_FALSE(f->addFreeze(true));
}

} // namespace
} // namespace roottest
