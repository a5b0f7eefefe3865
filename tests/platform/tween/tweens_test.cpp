/*
 * Drives tweens through a World that is stepped by hand, so the time each tween has seen is known
 * and positions can be worked out exactly. The tests cover easing curves, shakes, paths, loops,
 * delays, time scale and kills. They also cover what happens to a tween when its target, component
 * or scene goes away. Tests built on the fixture start from a reset world with the tween module
 * installed.
 */
#include "platform/core/core.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_module.h"
#include "platform/tween/tween_move_component.h"
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Records each value it is sent. reflect() registers the method under the name "bowingUpdate",
// which is what a tween given only a string needs to find it.
class BowReceiver : public Component {
public:
    std::vector<float> values;
    void bowingUpdate(float v) { values.push_back(v); }
    static void reflect(TypeBuilder<BowReceiver>& t) { t.method("bowingUpdate", &BowReceiver::bowingUpdate); }
};

class TweenTest : public ::testing::Test {
protected:
    // The reset comes first, so that objects left by another test are gone before tweens are
    // installed.
    void SetUp() override {
        World::get().reset();
        tween::install();
    }
    void TearDown() override { World::get().reset(); }
};

void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(EaseTest, TableOfEasingFunctions) {
    // The expected values follow from the curves. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
    // InBounce mirrors OutBounce, so 1 - 0.765625 = 0.234375. The Back and Elastic rows leave the
    // range 0 to 1 on purpose.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    // Walks the enum by number up to InOutBounce, so an ease added after that one is not checked
    // here until the bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 2.0f), 1.0f, 1e-5f) << "clamped " << e;
    }
}

// A shake that starts while another runs must keep the first one's rest position. If it took the
// displaced position as its rest, the object would drift a little with each overlap.
TEST_F(TweenTest, OverlappingShakesEndAtTheRestPosition) {
    GameObject* counter = GameObject::create("Coins");
    const Vec3 rest(5, 5, 0);
    counter->transform()->setLocalPosition(rest);
    Tweens::shake(counter->transform(), 0.5f, {8, 8, 0}, 30);
    World::get().stepSeconds(0.2f);
    EXPECT_NE(counter->transform()->localPosition(), rest);
    Tweens::shake(counter->transform(), 0.5f, {8, 8, 0}, 0); // taken from a displaced position
    float worst = 0;
    for (int i = 0; i < 30; ++i) {
        World::get().step(1 / 60.f);
        Vec3 d = counter->transform()->localPosition() - rest;
        // Tracks the largest offset on either axis over the half second that the second shake
        // lasts.
        worst = std::max({worst, std::fabs(d.x), std::fabs(d.y)});
        EXPECT_EQ(d.z, 0.0f);
    }
    EXPECT_LE(worst, 8.0f) << "offsets stay within the strength around the first rest position";
    World::get().stepSeconds(0.3f);
    // Exact equality: the end has to restore the stored position, not come near it.
    EXPECT_EQ(counter->transform()->localPosition(), rest);
    EXPECT_EQ(Tweens::count(counter), 0);

    // Killed half-way (a refusal restarting the shake), it is back at rest at once.
    Tweens::shake(counter->transform(), 0.5f, {8, 8, 0});
    World::get().stepSeconds(0.1f);
    // Killing without completing still puts the object back, so a shake started right afterwards
    // begins from the true rest position.
    EXPECT_EQ(Tweens::kill(counter), 1);
    EXPECT_EQ(counter->transform()->localPosition(), rest);
}

// Once the target is gone its tweens end silently: no update, no completion and no onKill.
// Callbacks often capture things that die with the target, so a late call would reach dead data.
TEST_F(TweenTest, TweenOnADestroyedTargetNeverCallsBack) {
    GameObject* go = GameObject::create("Item");
    int updates = 0, completes = 0, kills = 0;
    float last = -1;
    Tweens::value(go, 0, 10, 1.0f, [&](float v) { last = v; })
        .ease(Ease::Linear)
        .onUpdate([&] { ++updates; })
        .onComplete([&] { ++completes; })
        .onKill([&] { ++kills; });
    Tweens::move(go->transform(), {10, 0, 0}, 1.0f).onKill([&] { ++kills; });
    World::get().stepFrames(3);
    EXPECT_EQ(updates, 3);
    // Three default frames of 1/60 s are 0.05 s, and 0.05 of the way from 0 to 10 is 0.5.
    EXPECT_NEAR(last, 0.5f, 1e-4f);
    destroy(go);
    // destroy() is deferred; the flush carries it out before time moves on.
    World::get().flushDestroys();
    World::get().stepSeconds(2.0f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(Tweens::count(), 0);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtScaleZeroAndRealTimeOnesRun) {
    GameObject* a = GameObject::create("GameTime");
    GameObject* b = GameObject::create("RealTime");
    Tweens::move(a, {10, 0, 0}, 1.0f).ease(Ease::Linear);
    Tweens::move(b, {10, 0, 0}, 1.0f).ease(Ease::Linear).useRealTime();
    int fired = 0;
    Tweens::delay(0.5f, [&] { ++fired; }).useRealTime();
    Time::setTimeScale(0);
    // Half a second of real time passes and no game time, so only the two real-time tweens move.
    World::get().stepFrames(2, 0.25f);
    EXPECT_EQ(a->transform()->position().x, 0.0f);
    EXPECT_NEAR(b->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_EQ(fired, 1);
    Time::setTimeScale(1);
    World::get().stepFrames(2, 0.25f);
    EXPECT_NEAR(a->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_EQ(b->transform()->position().x, 10.0f) << "a finished tween lands exactly on its end";
}

TEST_F(TweenTest, PathsRestartOrGoBackAndForth) {
    GameObject* walker = GameObject::create("Walker");
    GameObject* runner = GameObject::create("Runner");
    std::vector<Vec3> path{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    // A loop count of -1 repeats without end.
    Tweens::movePath(walker->transform(), path, 2.0f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    Tweens::movePath(runner->transform(), path, 2.0f).ease(Ease::Linear).loops(-1, LoopType::Restart);
    // One pass takes 2 s and reaches the corner after 1 s. At 2.5 s the Yoyo walker is half a
    // second into its way back, at {10, 5}, while the Restart runner has begun again and is at {5,
    // 0}.
    struct Sample {
        float at;
        Vec3 yoyo, restart;
    } samples[] = {
        {0.5f, {5, 0, 0}, {5, 0, 0}},  {1.5f, {10, 5, 0}, {10, 5, 0}}, {2.5f, {10, 5, 0}, {5, 0, 0}},
        {3.5f, {5, 0, 0}, {10, 5, 0}}, {4.5f, {5, 0, 0}, {5, 0, 0}},
    };
    float now = 0;
    for (const Sample& s : samples) {
        // Steps of 0.25 and the sample times are exact in binary, so now lands on each sample
        // without drift.
        while (now < s.at) {
            World::get().step(0.25f);
            now += 0.25f;
        }
        expectNear(walker->transform()->position(), s.yoyo);
        expectNear(runner->transform()->position(), s.restart);
    }
}

TEST_F(TweenTest, ValueTweenDrivesAMethodByName) {
    GameObject* fighter = GameObject::create("Fighter");
    auto* bow = fighter->addComponent<BowReceiver>();
    LogCapture log;
    Tweens::value(fighter, 0.2f, 1.0f, 0.5f, "bowingUpdate").ease(Ease::Linear);
    // An unknown method name must cost one warning in total, not one in each frame.
    Tweens::value(fighter, 0, 1, 0.5f, "noSuchMethod");
    World::get().stepFrames(3, 0.25f);
    // The tween lasts two of the three steps, so the last step adds no value. Half-way from 0.2 to
    // 1.0 is 0.6.
    ASSERT_EQ(bow->values.size(), 2u);
    EXPECT_NEAR(bow->values[0], 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(bow->values[1], 1.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(TweenTest, LoopsDelaysAndCompletingKill) {
    GameObject* go = GameObject::create("Panel");
    int completes = 0;
    // Incremental adds the distance again on each pass, so two passes of 1 end at x = 2. The delay
    // uses up the first 0.25 s step, and the next three leave the second pass half done.
    Tweens::moveLocal(go->transform(), {1, 0, 0}, 0.5f)
        .ease(Ease::Linear)
        .loops(2, LoopType::Incremental)
        .delay(0.25f)
        .onComplete([&] { ++completes; });
    World::get().step(0.25f);
    EXPECT_EQ(go->transform()->localPosition().x, 0.0f) << "still in its delay";
    World::get().stepFrames(3, 0.25f);
    EXPECT_NEAR(go->transform()->localPosition().x, 1.5f, 1e-4f) << "the second pass starts where the first ended";
    World::get().stepFrames(2, 0.25f);
    EXPECT_NEAR(go->transform()->localPosition().x, 2.0f, 1e-4f);
    // Completion is reported once for the whole tween, not once for each loop.
    EXPECT_EQ(completes, 1);

    Tweens::scale(go->transform(), {3, 3, 3}, 10.0f).onComplete([&] { ++completes; });
    World::get().step(0.1f);
    // With true the tween jumps to its end and runs onComplete, although only 0.1 s of its 10 s
    // has passed.
    EXPECT_EQ(Tweens::kill(go->transform(), true), 1) << "a component counts as its object";
    EXPECT_EQ(go->transform()->localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, SceneUnloadEndsTheOldScenesTweensAndAuthoredTweensDieWithTheirComponent) {
    GameObject* kept = GameObject::create("Kept");
    keepAcrossScenes(kept);
    GameObject* local = GameObject::create("Local");
    int calls = 0;
    Tweens::value(local, 0, 1, 5.0f, [&](float) { ++calls; });
    Tweens::value(kept, 0, 1, 5.0f, [](float) {});
    World::get().step(0.1f);
    World::get().newEmptyScene("Next");
    // Only the tween on the kept object survives the change of scene.
    EXPECT_EQ(Tweens::count(), 1);
    World::get().step(0.1f);
    // The one call came from the step before the scene changed.
    EXPECT_EQ(calls, 1);

    GameObject* mover = GameObject::create("Mover");
    auto* move = mover->addComponent<TweenMoveComponent>();
    move->to = {4, 0, 0};
    move->duration = 1.0f;
    move->ease = Ease::Linear;
    World::get().step(0.25f); // start() makes the tween, which takes its first step that frame
    EXPECT_NEAR(mover->transform()->position().x, 1.0f, 1e-4f);
    // Only the component is destroyed. The object lives on and must stay where the tween left it,
    // at a quarter of the way to 4.
    destroy(move);
    World::get().flushDestroys();
    World::get().step(0.25f);
    World::get().step(0.25f);
    EXPECT_NEAR(mover->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_EQ(Tweens::count(mover), 0);
}

} // namespace
