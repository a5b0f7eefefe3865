// The computer archer: its hit and miss pattern over many seeded ticks, the tick period and its
// lower bound, the choice of a live rival, and the aim points of hits and misses.
#include "combat/control/duel_fixture.h"

#include <vector>

using namespace engine;

namespace {

// `ai` and `self` point into the scene and belong to it. After a World reset or a new scene they
// are stale until computer() is called again.
class ComputerArcher : public duel::DuelTest {
protected:
    /// A computer archer on the left (layer set 1) and its player rival on the right (set 2).
    AutomaticStickmanController* computer(Vec2 at = {300, 200}) {
        // The setup callback adds the controller to the new fighter and links it to its updater.
        // It must run within spawn(), because `ai` is returned right afterwards.
        StickmanUpdater* own = spawn("StickmanArcher", at, true, true, [&](StickmanUpdater& u) {
            ai = u.gameObject()->addComponent<AutomaticStickmanController>();
            ai->stickmanUpdater = &u;
        });
        self = own;
        return ai;
    }

    AutomaticStickmanController* ai = nullptr;
    StickmanUpdater* self = nullptr;
};

/// Indices (1-based) of the ticks meant to hit: after such a tick the counter restarts at 1.
std::vector<int> hitTicks(AutomaticStickmanController* ai, int ticks) {
    std::vector<int> hits;
    // Calls orderShot() directly, so the ticks come from this loop and not from the timer. With a
    // threshold of 4 the counter first reads 1 again after call 4, and 4 is recorded.
    for (int i = 1; i <= ticks; ++i) {
        ai->orderShot();
        if (ai->currentRivalPerfaceShotCount == 1) hits.push_back(i);
    }
    return hits;
}

TEST_F(ComputerArcher, DefaultDifficultyHitsEveryThirdToFifthTick) {
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        // The reset discards the previous seed's scene, so the canvas has to be made again before
        // any fighter is spawned. Seeding before the spawns makes the random draws repeatable.
        World::get().reset();
        canvas = testsupport::makeReferenceCanvas();
        Random::seed(seed);
        computer();
        spawn("StickmanArcher", {900, 200}, false, false);
        step(1);
        ASSERT_TRUE(ai->rival);
        std::vector<int> hits = hitTicks(ai, 300);
        ASSERT_FALSE(hits.empty());
        EXPECT_GE(hits[0], 3);
        EXPECT_LE(hits[0], 5);
        std::vector<int> gaps;
        // Hits at ticks 4, 7 and 12, for example, give the gaps 3 and 5. The upper bound of the
        // draw is exclusive: 3 to 6 yields 3, 4 or 5.
        for (size_t i = 1; i < hits.size(); ++i) {
            int gap = hits[i] - hits[i - 1];
            EXPECT_GE(gap, 3);
            EXPECT_LE(gap, 5);
            gaps.push_back(gap);
        }
        // All three gaps occur: the threshold really is drawn.
        for (int g : {3, 4, 5}) EXPECT_NE(std::find(gaps.begin(), gaps.end(), g), gaps.end()) << g;
        // Misses count as shots too, so 300 ticks make 300 shots.
        EXPECT_EQ(ai->shotCount, 300);
    }
}

TEST_F(ComputerArcher, AFixedThresholdHitsAtItsMultiples) {
    // With the upper bound excluded, 4 to 5 leaves 4 as the only possible threshold.
    AutomaticStickmanController::perfectShotCountMin = 4;
    AutomaticStickmanController::perfectShotCountMax = 5;
    computer();
    spawn("StickmanArcher", {900, 200}, false, false);
    step(1);
    EXPECT_EQ(hitTicks(ai, 16), (std::vector<int>{4, 8, 12, 16}));
    // Equal bounds must still work and give 1, so each tick hits. The run continues with the same
    // controller, whose counter went back to 1 at the hit on tick 16.
    AutomaticStickmanController::perfectShotCountMin = 1;
    AutomaticStickmanController::perfectShotCountMax = 1;
    EXPECT_EQ(hitTicks(ai, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(ComputerArcher, TickPeriodFollowsTheReloadAndNeverDropsBelowAFrame) {
    computer();
    spawn("StickmanArcher", {900, 200}, false, false);
    step(1);
    StickmanArcherController* body = ai->archer->archer();
    ASSERT_NE(body, nullptr);
    // The expected periods fit the default delay of 4.5 scaled by the reload over 0.2: a reload of
    // 0.4 gives 4.5 * 0.4 / 0.2 = 9. Zero and negative reloads fall to the lower bound.
    struct Case {
        float loading, period;
    } cases[] = {{0.2f, 4.5f},
                 {0.4f, 9.0f},
                 {0.0f, AutomaticStickmanController::kMinimumTickSeconds},
                 {-1.0f, AutomaticStickmanController::kMinimumTickSeconds}};
    for (const Case& c : cases) {
        body->arrowLoadingTime = c.loading;
        EXPECT_FLOAT_EQ(ai->tickPeriod(), c.period) << c.loading;
    }
    // With no reload time and no delay the timer still ticks at most once a frame.
    AutomaticStickmanController::shootDelay = 0.0f;
    body->arrowLoadingTime = 0.0f;
    ai->orderShootable();
    int before = ai->shotCount;
    step(60);
    // The upper limit is one tick for each of the 60 steps; the lower one proves that the timer
    // runs at all.
    EXPECT_LE(ai->shotCount - before, 60);
    EXPECT_GT(ai->shotCount - before, 0);
}

TEST_F(ComputerArcher, AFreezeStopsItsShootingForThreeSeconds) {
    AutomaticStickmanController::shootDelay = 1.0f; // a tick every second with the bow's reload
    computer();
    spawn("StickmanArcher", {900, 200}, false, false);
    step(1);
    ASSERT_TRUE(ai->archer);
    ai->archer->archer()->arrowLoadingTime = 0.2f;
    ai->orderShootable();
    // At 60 steps a second this is 1.5 s, enough for the first tick at about 1 s.
    step(90);
    const int beforeFreeze = ai->shotCount;
    EXPECT_GE(beforeFreeze, 1);

    ASSERT_TRUE(ai->archer->addFreeze(true));
    step(2);
    EXPECT_TRUE(ai->archer->freeze());
    // Read after the two steps that let the freeze take hold, so only shots made while frozen
    // could change it.
    const int frozenAt = ai->shotCount;
    step(170); // just short of the 3 s
    EXPECT_EQ(ai->shotCount, frozenAt) << "no shot while frozen";
    // Counted in steps, the freeze starts at 90 and lasts 180, to about 270. The run ends at 342,
    // well past the tick due near 300.
    step(20 + 60); // thawed, and the first tick 0.5 s later
    EXPECT_FALSE(ai->archer->freeze());
    EXPECT_GT(ai->shotCount, frozenAt) << "shooting resumes after the freeze";
}

TEST_F(ComputerArcher, TicksWaitForThePlayingFlagInThePlayingScene) {
    // The playing flag matters only in a scene of this name. The new scene replaces the fixture's,
    // so the canvas is made again. The first orderShot() comes with the flag still false and must
    // not count.
    World::get().newEmptyScene("PlayingScene");
    canvas = testsupport::makeReferenceCanvas();
    computer();
    spawn("StickmanArcher", {900, 200}, false, false);
    step(1);
    ai->orderShot();
    EXPECT_EQ(ai->shotCount, 0);
    PlayingSceneController::playing = true;
    ai->orderShot();
    EXPECT_EQ(ai->shotCount, 1);
}

TEST_F(ComputerArcher, PrefersALiveRivalToADeadOne) {
    computer();
    StickmanUpdater* first = spawn("StickmanArcher", {800, 200}, false, false);
    StickmanUpdater* second = spawn("StickmanArcher", {1000, 200}, false, false);
    step(1);
    ai->updateRival();
    EXPECT_EQ(ai->rival.get(), first->stickman.get());
    kill(first->stickman.get());
    step(1);
    // Without this check the second rival might be chosen merely because the first had vanished,
    // not because it is dead.
    ASSERT_TRUE(first->stickman) << "the fallen fighter's root is still in the scene";
    ai->updateRival();
    EXPECT_EQ(ai->rival.get(), second->stickman.get());
    kill(second->stickman.get());
    step(1);
    ai->updateRival();
    EXPECT_TRUE(ai->rival) << "with only fallen rivals left one of them is still the target";
}

TEST_F(ComputerArcher, HitsAimInsideTheBodyAndMissesBesideIt) {
    computer();
    StickmanUpdater* rival = spawn("StickmanArcher", {900, 200}, false, false);
    step(1);
    RectTransform* target = rival->stickman->archer()->rectTransform.get();
    ASSERT_NE(target, nullptr);
    Vec3 corners[4];
    target->getWorldCorners(corners);
    // Taking the minimum and maximum makes the result independent of which corner is listed first.
    float bottom = std::min(corners[0].y, corners[1].y), top = std::max(corners[0].y, corners[1].y);
    float height = top - bottom;
    int above = 0, below = 0;
    for (int i = 0; i < 200; ++i) {
        // The second argument selects the kind of aim point: 1 asks for a hit, -1 for a miss.
        Vec2 hit = ai->getRandomPosition(target, 1.0f);
        EXPECT_FLOAT_EQ(hit.x, target->position().x);
        EXPECT_GE(hit.y, bottom - 1e-3f);
        EXPECT_LE(hit.y, top + 1e-3f);
        Vec2 miss = ai->getRandomPosition(target, -1.0f);
        // A miss may lie up to one body height beyond either end. For a body from 100 to 160 that
        // is 160 to 220 or 40 to 100; the small tolerance absorbs rounding at the edges.
        bool outside = miss.y >= top - 1e-3f || miss.y <= bottom + 1e-3f;
        EXPECT_TRUE(outside) << miss.y;
        EXPECT_LE(miss.y, top + height + 1e-3f);
        EXPECT_GE(miss.y, bottom - height - 1e-3f);
        above += miss.y >= top - 1e-3f;
        below += miss.y <= bottom + 1e-3f;
    }
    // Over 200 draws both sides must occur, so misses do not all go over or all go under.
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

TEST_F(ComputerArcher, ALevelRivalIsShotAtTheMiddleOfTheRange) {
    computer({300, 50});
    spawn("StickmanArcher", {900, 100}, false, false);
    EXPECT_NEAR(ai->normalizedToAngle(0.5f), -0.1f, 1e-4f);
    step(1);
    int bowed = 0;
    // Starts at -1, outside the range of real fractions, so a bow that was never pulled cannot
    // pass as 0.5.
    float lastFraction = -1;
    ai->archer->archer()->onBowPulling.add([&] {
        // A negative fraction is not counted as an aimed pull, so only real aim values reach
        // `lastFraction`.
        float f = ai->archer->archer()->normalizedAngle;
        if (f >= 0) {
            ++bowed;
            lastFraction = f;
        }
    });
    ai->orderShot();
    // Steps 1.3 s in all so that the pull started by orderShot() plays out; the last fraction seen
    // is the final aim.
    World::get().stepSeconds(1.0f + 0.25f + 0.05f);
    EXPECT_GT(bowed, 0);
    EXPECT_NEAR(lastFraction, 0.5f, 1e-4f);
}

} // namespace
