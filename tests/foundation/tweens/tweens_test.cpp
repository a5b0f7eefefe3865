// Float tweens on game, real and fixed time, the easing number, the delayed event, the static
// action list and owner-guarded actions.
#include "foundation/tweens/delay_callback.h"
#include "foundation/tweens/oc_action.h"
#include "foundation/tweens/sequence_action.h"
#include "foundation/tweens/tween_action.h"
#include "foundation/tweens/tween_action_fixed_update.h"
#include "foundation/tweens/tween_number.h"
#include "support/game_setup.h"

#include "app/register_types.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Time;
using engine::Vec2;
using engine::World;

namespace {

/// What a tween reported, and how often its callbacks ran.
struct TweenLog {
    std::vector<float> values;
    int starts = 0, finishes = 0, destroys = 0;
    // The callbacks keep a pointer to this log, so it must neither move nor die before the tween
    // does.
    void attach(TweenAction* t) {
        t->onStart = [this] { ++starts; };
        t->onFinish = [this] { ++finishes; };
        t->onDestroyCallback = [this] { ++destroys; };
    }
    std::function<void(float)> sink() {
        return [this](float v) { values.push_back(v); };
    }
};

class TweensTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        Time::setTimeScale(1.0f);
        // The time scale and the action list are static. A scale of 0 left by a pause test would
        // freeze the tweens of the next one, and leftover actions could refer to dead locals.
        SequenceAction::clearAll();
    }
    void TearDown() override {
        World::get().reset();
        Time::setTimeScale(1.0f);
        SequenceAction::clearAll();
    }
    /// Owned by the fixture: a tween still alive at the end reports its removal during the
    /// world reset of TearDown, after the test body's locals are gone.
    TweenLog& newLog() { return logs.emplace_back(); }
    // A deque keeps its elements in place when it grows at the end, so references from newLog and
    // the pointers held by callbacks stay valid when a test asks for several logs. A vector could
    // move them.
    std::deque<TweenLog> logs;
};

TEST_F(TweensTest, GameTimeTweenFreezesWhilePausedUnlessItIgnoresTheTimeScale) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "real time" : "game time");
        World::get().reset();
        Time::setTimeScale(0.0f);
        TweenLog& log = newLog();
        auto* go = GameObject::create("Fader");
        TweenAction* tween = TweenAction::addTweenAction(go, log.sink(), {0, 1}, 1.0f)->ignoreTimeScale(ignore);
        log.attach(tween);
        World::get().stepFrames(30, 1.0f / 60.0f);
        ASSERT_FALSE(log.values.empty());
        EXPECT_EQ(log.values.front(), 0.0f); // the start value, before the first frame
        EXPECT_EQ(log.starts, 1);
        if (ignore) {
            // 30 frames of 1/60 s are 0.5 s, half of the duration, so a tween from 0 to 1 stands
            // at 0.5.
            EXPECT_NEAR(tween->currentTime, 0.5f, 1e-4f);
            EXPECT_NEAR(log.values.back(), 0.5f, 1e-4f);
            // The start value plus one report for each of the 30 frames.
            EXPECT_EQ(log.values.size(), 31u);
        } else {
            EXPECT_EQ(tween->currentTime, 0.0f);
            // With a time scale of 0 the frames add no time, and a frame without progress reports
            // nothing, so the start value stays alone.
            EXPECT_EQ(log.values.size(), 1u);
        }
    }
}

TEST_F(TweensTest, ClampDeltaTimeLimitsTheStepOfALongFrame) {
    TweenLog& log = newLog();
    TweenAction* tween = TweenAction::addTweenAction(GameObject::create("T"), log.sink(), {0, 1}, 1.0f);
    tween->clampDeltaTime = 0.03f;
    World::get().step(0.2f);
    // The frame lasts 0.2 s but only 0.03 s of it count; over a duration of 1 s the value is 0.03
    // as well.
    EXPECT_NEAR(tween->currentTime, 0.03f, 1e-6f);
    EXPECT_NEAR(log.values.back(), 0.03f, 1e-6f);
    World::get().step(0.01f); // steps below the limit pass unchanged
    EXPECT_NEAR(tween->currentTime, 0.04f, 1e-6f);
}

TEST_F(TweensTest, CurveMayOvershootButTheLastValueIsExactlyTheEnd) {
    TweenLog& log = newLog();
    // The curve climbs to 1.2 at half time and comes back to 1 at the end, so values above the
    // target are expected on the way.
    engine::AnimationCurve rise({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    auto* go = GameObject::create("Pop");
    TweenAction* tween = TweenAction::addTweenAction(go, log.sink(), {0, 1}, 1.0f, rise);
    log.attach(tween);
    // Four steps of 0.125 s reach 0.5 s, exactly the middle key. The step is a power of two, so
    // the sums carry no rounding error and the eighth step lands exactly on 1 s.
    World::get().stepFrames(4, 0.125f);
    EXPECT_NEAR(log.values.back(), 1.2f, 1e-5f);
    // Now at 0.875 s, between the peak and the end: still above 1 and not finished.
    World::get().stepFrames(3, 0.125f);
    EXPECT_GT(log.values.back(), 1.0f);
    EXPECT_EQ(log.finishes, 0);
    World::get().step(0.125f);
    EXPECT_EQ(log.values.back(), 1.0f);
    EXPECT_EQ(log.finishes, 1);
    EXPECT_EQ(log.destroys, 1);
    EXPECT_EQ(go->getComponent<TweenAction>(), nullptr); // the component goes, the object stays
    EXPECT_TRUE(go->isAlive());
    // The count is kept to show that further frames bring no more reports once the tween has
    // ended.
    size_t count = log.values.size();
    World::get().stepFrames(5, 0.125f);
    EXPECT_EQ(log.values.size(), count);
}

TEST_F(TweensTest, WithoutACurveTheValueIsLinearAndReachesTheEndExactly) {
    TweenLog& log = newLog();
    TweenAction* tween = TweenAction::addTweenAction(GameObject::create("T"), log.sink(), {10, 20}, 0.5f);
    log.attach(tween);
    World::get().stepFrames(6, 0.125f);
    // Each step is a quarter of 0.5 s and adds 2.5. The end comes with the fourth step, so the
    // last two of the six frames add nothing.
    EXPECT_EQ(log.values, (std::vector<float>{10, 12.5f, 15, 17.5f, 20}));
    EXPECT_EQ(log.finishes, 1);
}

TEST_F(TweensTest, ZeroDurationDeliversTheEndOnTheFirstStepAboveZero) {
    // A negative duration must behave like zero and not run backwards or divide into a wrong
    // progress.
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        World::get().reset();
        Time::setTimeScale(0.0f);
        TweenLog& log = newLog();
        TweenAction* tween = TweenAction::addTweenAction(GameObject::create("T"), log.sink(), {3, 8}, duration);
        log.attach(tween);
        World::get().stepFrames(3, 1.0f / 60.0f);
        // Even with no duration the end waits for time to pass: three paused frames leave only the
        // start value.
        EXPECT_EQ(log.values, (std::vector<float>{3}));
        Time::setTimeScale(1.0f);
        World::get().step(1.0f / 60.0f);
        EXPECT_EQ(log.values, (std::vector<float>{3, 8}));
        EXPECT_EQ(log.finishes, 1);
    }
}

TEST_F(TweensTest, DestroyedBeforeTheEndReportsDestroyButNotFinish) {
    struct Case {
        const char* what;
        bool wholeObject;
    };
    for (Case c : {Case{"object", true}, Case{"component", false}, Case{"scene", true}}) {
        SCOPED_TRACE(c.what);
        World::get().reset();
        TweenLog& log = newLog();
        auto* go = GameObject::create("T");
        TweenAction* tween = TweenAction::addTweenAction(go, log.sink(), {0, 1}, 1.0f);
        log.attach(tween);
        World::get().stepFrames(10, 1.0f / 60.0f);
        // The scene case is picked by its name before wholeObject is looked at; the flag only
        // decides between the other two.
        if (std::string(c.what) == "scene") World::get().newEmptyScene("Next");
        else if (c.wholeObject) engine::destroy(go);
        else engine::destroy(tween);
        // Two seconds are more than the rest of the 1 s tween, so one that had survived would have
        // finished and raised finishes.
        World::get().stepFrames(120, 1.0f / 60.0f);
        EXPECT_EQ(log.destroys, 1);
        EXPECT_EQ(log.finishes, 0);
        // Removal must not jump to the end value: about 0.17 s had passed, so the last report is
        // near 0.17.
        EXPECT_LT(log.values.back(), 1.0f);
    }
}

TEST_F(TweensTest, FixedUpdateTweenDeliversTheEndOnceEvenWithSeveralStepsInAFrame) {
    std::vector<float> values;
    auto* go = GameObject::create("Body");
    TweenActionFixedUpdate::addTweenAction(
        go, [&](float v) { values.push_back(v); }, {0, 1}, 0.09f);
    World::get().step(0.01f); // starts; no fixed step yet
    EXPECT_EQ(values, (std::vector<float>{0}));
    // With fixed steps of 0.02 s the duration of 0.09 s is passed by the fifth, at 0.10 s. The
    // frame has room for more steps, and those must not report the end again although the
    // component is already on its way out.
    World::get().step(0.15f); // several fixed steps in one frame; the fifth reaches the end
    ASSERT_EQ(values.size(), 6u);
    // Steps one to four give about 0.222, 0.444, 0.667 and 0.889; the fifth would be 1.111 and is
    // cut to exactly 1.
    for (size_t k = 1; k < 5; ++k) EXPECT_NEAR(values[k], 0.02f * static_cast<float>(k) / 0.09f, 1e-5f);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(go->getComponent<TweenActionFixedUpdate>(), nullptr);
}

TEST_F(TweensTest, TweenNumberEasesToItsTargetOnGameTime) {
    std::vector<float> reports;
    TweenNumber* number = TweenNumber::tweenNumber(GameObject::create("Score"), 0.0f);
    EXPECT_EQ(number->valueTo, 0.0f);
    number->onParamChanged = [&](float v) { reports.push_back(v); };
    World::get().stepFrames(3, 0.25f);
    EXPECT_TRUE(reports.empty()); // at rest

    number->setValueTo(10.0f, 1.0f);
    World::get().stepFrames(6, 0.25f);
    // The number moves evenly, 2.5 for each quarter second. It arrives with the fourth frame and
    // is silent in the other two.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_NEAR(reports[0], 2.5f, 1e-5f);
    EXPECT_NEAR(reports[1], 5.0f, 1e-5f);
    EXPECT_NEAR(reports[2], 7.5f, 1e-5f);
    EXPECT_EQ(reports[3], 10.0f);

    number->setValueTo(3.0f, 0.0f); // at once, without a report
    EXPECT_EQ(number->param, 3.0f);
    EXPECT_EQ(number->duration, 0.0f);
    World::get().step(0.25f);
    // The earlier four reports are still the only ones: a value set at once is not reported later
    // either.
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(TweensTest, DelayCallbackFiresAfterOneSecondOfRealTimeAlsoWhilePaused) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        World::get().reset();
        Time::setTimeScale(scale);
        auto* go = GameObject::create("Later");
        auto* delay = go->addComponent<DelayCallback>();
        EXPECT_EQ(delay->time, 1.0f);
        int fired = 0;
        delay->onTimeFinished.add([&] { ++fired; });
        World::get().step(0.125f); // its first frame starts the wait
        // The first frame does not count towards the wait, so these seven bring it to 0.875 s and
        // the next one to exactly 1 s.
        World::get().stepFrames(7, 0.125f);
        EXPECT_EQ(fired, 0);
        World::get().step(0.125f);
        // Both passes expect the same moment, which holds at a time scale of 0 only if the wait
        // ignores the scale.
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(go->getComponent<DelayCallback>(), nullptr);
        World::get().stepFrames(20, 0.125f);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(TweensTest, DelayCallbackOfADeactivatedObjectNeverFires) {
    auto* go = GameObject::create("Later");
    auto* delay = go->addComponent<DelayCallback>();
    delay->time = 0.25f;
    int fired = 0;
    delay->onTimeFinished.add([&] { ++fired; });
    World::get().step(0.125f);
    // The wait has begun but not ended. Switching the object off must drop it for good, as the
    // following 1.25 s are far beyond the 0.25 s asked for.
    go->setActive(false);
    World::get().stepFrames(10, 0.125f);
    EXPECT_EQ(fired, 0);
}

TEST_F(TweensTest, SequenceActionsWaitForALiveFlusherAndRunInOrder) {
    std::vector<std::string> ran;
    SequenceAction::addAction([&] { ran.push_back("a"); });
    SequenceAction::addAction([&] {
        ran.push_back("b");
        SequenceAction::addAction([&] { ran.push_back("later"); }); // waits for the next flush
    });
    World::get().stepFrames(3, 1.0f / 60.0f);
    EXPECT_TRUE(ran.empty()); // nobody flushes yet
    // The flag stays up as long as something waits, however many frames go by without a flusher.
    EXPECT_TRUE(SequenceAction::haveAction);

    GameObject::create("Flusher")->addComponent<SequenceAction>(); // flushes as it wakes
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // The action added by "b" during the flush is still waiting, so the flush must not lower the
    // flag over it.
    EXPECT_TRUE(SequenceAction::haveAction);
    World::get().step(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "later"}));
    EXPECT_FALSE(SequenceAction::haveAction);

    // The flusher is still alive, so only clearAll keeps this action from running in the next
    // step.
    SequenceAction::addAction([&] { ran.push_back("dropped"); });
    SequenceAction::clearAll();
    World::get().step(1.0f / 60.0f);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(TweensTest, SequenceActionWithoutAwakeFlushFlushesBeforeItsFirstFrame) {
    std::vector<std::string> ran;
    auto* go = GameObject::create("Flusher");
    // On an active object the component would wake inside addComponent, before UpdateOnAwake could
    // be changed. Switching the object off first delays the waking until setActive(true).
    go->setActive(false);
    go->addComponent<SequenceAction>()->UpdateOnAwake = false;
    SequenceAction::addAction([&] { ran.push_back("x"); });
    go->setActive(true);
    EXPECT_TRUE(ran.empty());
    World::get().step(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"x"}));
}

TEST_F(TweensTest, OCActionRunsOnlyWhileItsOwnerExists) {
    auto* owner = GameObject::create("Owner");
    int calls = 0, sum = 0;
    OCAction<> plain{engine::Ref<engine::Object>(owner), [&] { ++calls; }};
    OCAction<int, int> pair{engine::Ref<engine::Object>(owner), [&](int a, int b) { sum += a * b; }};
    plain.Invoke();
    pair.Invoke(3, 4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sum, 12);
    engine::destroy(owner);
    // Carries out the pending destroy without stepping a frame, so the calls below meet an owner
    // that is gone.
    World::get().flushDestroys();
    plain.Invoke();
    pair.Invoke(5, 5);
    EXPECT_EQ(calls, 1);
    // A call that got through would have made this 37.
    EXPECT_EQ(sum, 12);
    // A missing owner counts like a destroyed one: the action does not run, so an owner is
    // required and not optional.
    OCAction<float> unowned{{}, [&](float) { ++calls; }};
    unowned.Invoke(1.0f);
    EXPECT_EQ(calls, 1);
}

} // namespace
