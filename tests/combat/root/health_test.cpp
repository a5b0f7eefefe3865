// The fighter's health: heals, the bar, the low-health heartbeat and an authored maximum of 0.
#include "combat/root/root_fixture.h"

#include <cmath>

namespace roottest {
namespace {

using HC = StickmanArcherCharacter::HealthChangeType;

// A refused heal leaves no trace: no record and no effect. An accepted one is cut at the maximum,
// so 70 + 100 ends at 100.
TEST_F(RootTest, HealingIsRefusedAtFullHealthAndShowsTheEffectOtherwise) {
    StickmanArcherCharacter* f = fighter();
    EXPECT_FALSE(f->addHealth(100));
    EXPECT_TRUE(f->healthChanges.empty());
    EXPECT_TRUE(childrenNamed(canvas, "HealthUpAnimation").empty());

    hit(f, "Pelvis", 30);
    EXPECT_TRUE(f->addHealth(100));
    EXPECT_FLOAT_EQ(f->health->currentHealth, 100.0f);
    // The last entry is read because the hit before it has already recorded its own kind.
    EXPECT_EQ(f->healthChanges.back(), HC::buffHealth);
    auto effects = childrenNamed(canvas, "HealthUpAnimation");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FLOAT_EQ(f->health->healthTop->localScale().x, 1.0f);
    // The effect removes itself, and five seconds and a little more are enough for that.
    seconds(5.1f);
    EXPECT_TRUE(childrenNamed(canvas, "HealthUpAnimation").empty());

    hit(f, "Pelvis", 100);
    EXPECT_FALSE(f->addHealth(50)) << "the dead are not healed";
}

// With a maximum of 100 the health equals the percentage. The way through is 50, 48, 58, 18 and 0,
// which crosses each threshold once.
TEST_F(RootTest, LowHealthHeartbeatLoopsBelowHalfAndStopsAboveFiftyFivePercent) {
    FighterOptions o;
    o.lowHealthAlert = true;
    StickmanArcherCharacter* f = fighter(o);
    ASSERT_TRUE(f->health->lowHealthAlert) << "copied from the root before the first frame";
    engine::AudioSource* beat = f->health->audioSource.get();
    ASSERT_NE(beat, nullptr);

    // Exactly 50 already starts the beat. It stops only above 55, so health wavering around one
    // half does not switch the sound on and off.
    hit(f, "Pelvis", 50);
    ASSERT_TRUE(beat->clip());
    EXPECT_EQ(beat->clip()->name(), "tim dap 50");
    EXPECT_TRUE(beat->isPlaying());
    EXPECT_TRUE(beat->loop());
    int started = playedCount("tim dap 50");
    hit(f, "Pelvis", 2); // 48 %: the same beat keeps going, not restarted
    EXPECT_EQ(playedCount("tim dap 50"), started);

    f->addHealth(10); // 58 %
    EXPECT_FALSE(beat->isPlaying());
    // The clip is cleared as well as stopped, so a later drop picks its beat afresh.
    EXPECT_FALSE(beat->clip());

    hit(f, "Pelvis", 40); // 18 %
    ASSERT_TRUE(beat->clip());
    EXPECT_EQ(beat->clip()->name(), "tim dap 25");
    hit(f, "Pelvis", 40); // dead: silence
    EXPECT_FALSE(beat->isPlaying());
}

TEST_F(RootTest, MaximumHealthOfZeroDrawsAnEmptyBarInsteadOfNaN) {
    engine::GameObject* go = rectChild("Health", canvas, {100, 10});
    // Kept inactive while the fields are written, so that the start-up code sees the maximum of 0
    // when the object is switched on.
    go->setActive(false);
    rectChild("Top", go, {100, 10});
    auto* health = go->addComponent<HealthController>();
    health->maximumHealth = 0;
    health->lowHealthAlert = true;
    go->setActive(true);
    int deaths = 0;
    health->onDie.add([&] { ++deaths; });

    // A plain division would be 0 / 0 here, so an empty range has to be answered with 0 before
    // dividing.
    EXPECT_EQ(health->ratio(), 0.0f);
    EXPECT_EQ(health->healthTop->localScale().x, 0.0f);
    health->addHealth(-10);
    EXPECT_FALSE(std::isnan(health->healthTop->localScale().x));
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_EQ(deaths, 1);

    // This one has no "Top" child, so the same calls also have to work without a bar to draw.
    auto* other = rectChild("Other", canvas, {100, 10})->addComponent<HealthController>();
    other->setMaximumHealth(0);
    other->addHealth(5);
    EXPECT_EQ(other->ratio(), 0.0f);
    other->maximumHealth = -5; // bad authored data: clamped, never a reversed range
    other->addHealth(5);
    EXPECT_EQ(other->currentHealth, 0.0f);
}

TEST_F(RootTest, SetMaximumHealthRefillsWithoutEventsAndNeverRevivesTheDead) {
    auto* health = rectChild("Health", canvas, {100, 10})->addComponent<HealthController>();
    int changes = 0;
    health->onHealthChange.add([&](float, float) { ++changes; });
    health->setMaximumHealth(250);
    EXPECT_EQ(health->currentHealth, 250.0f);
    EXPECT_EQ(changes, 0);
    health->addHealth(-300);
    ASSERT_TRUE(health->haveDied);
    // The refill sets 100 even on the dead but does not clear haveDied. The following -10 is
    // therefore ignored, and the health stays at 100 instead of 90.
    health->setMaximumHealth(100);
    health->addHealth(-10);
    EXPECT_EQ(health->currentHealth, 100.0f) << "the health ignores changes after death";
}

} // namespace
} // namespace roottest
