/*
 * Tests coroutine routines and named invocations, both driven by stepping the world. Waiter holds
 * small routines that each wait in one particular way and leave a trace in the events list or in
 * stage; a test starts some, steps frames and compares the trace. Invoker counts calls made by
 * registered method name. Together they pin down when a wait ends, what stops a routine or an
 * invocation, and where an exception goes when an awaited routine fails.
 */
#include "support/recorder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Trace shared by the Waiter routines of a test. It is global, so SetUp and the loops that run
// several cases in one test have to clear it.
std::vector<std::string> events;

class Waiter : public Component {
public:
    // Progress marker that outlasts a single wait: 1 after the game-time wait, 2 after the
    // real-time wait, and a count of resumed frames in forever.
    int stage = 0;
    RoutineHandle handle;

    Routine gameSeconds(double s) {
        events.push_back("begin");
        co_await wait::seconds(s);
        // Adds the frame number, so a test can tell on which frame the wait ended as well as that
        // it ended.
        events.push_back("after game " + std::to_string(Time::frameCount()));
        stage = 1;
    }
    Routine realSeconds(double s) {
        co_await wait::realtime(s);
        stage = 2;
    }
    Routine child() {
        events.push_back("child begin");
        co_await wait::nextFrame();
        events.push_back("child end");
    }
    Routine parent() {
        events.push_back("parent begin");
        // Awaiting a routine runs it at once up to its own first wait, and the parent resumes when
        // the child has finished.
        co_await child();
        events.push_back("parent end");
    }
    Routine stopsItself() {
        events.push_back("a");
        stopAllRoutines();
        events.push_back("b"); // runs on: the stop takes effect at the next suspension
        co_await wait::nextFrame();
        events.push_back("never");
    }
    Routine forever() {
        for (;;) {
            co_await wait::nextFrame();
            ++stage;
        }
    }
    Routine atEndOfFrame() {
        co_await wait::endOfFrame();
        events.push_back("end of frame " + std::to_string(Time::frameCount()));
    }
    Routine untilFlag(bool* flag) {
        // The predicate is evaluated on later frames, long after this line ran, so the pointed-to
        // flag must still exist then.
        co_await wait::until([flag] { return *flag; });
        events.push_back("flag seen");
    }
    Routine failsAtOnce() {
        throw std::runtime_error("failed at once");
        // Not reached, but its presence makes the function a coroutine. Without it the throw would
        // come from an ordinary call and not from an awaited routine.
        co_return;
    }
    Routine failsLater() {
        co_await wait::nextFrame();
        throw std::runtime_error("failed later");
    }
    // Awaits a routine that fails either before its first suspension or one frame later. Both
    // paths must end in the same handler.
    Routine catches(bool later) {
        try {
            if (later) co_await failsLater();
            else co_await failsAtOnce();
            events.push_back("went on after the failure");
        } catch (const std::runtime_error& e) {
            events.push_back(std::string("caught ") + e.what());
        }
        // Placed after the handler because C++ does not allow co_await inside a catch block. It
        // shows that the routine can still suspend and resume after a caught failure.
        co_await wait::nextFrame();
        events.push_back("parent goes on");
    }
    // The middle level: the exception ends this routine at the co_await and passes on to whoever
    // awaits it, or to the log if no one does.
    Routine doesNotCatch() {
        co_await failsLater();
        events.push_back("went on after the failure");
    }
    Routine grandparent() {
        try {
            co_await doesNotCatch();
        } catch (const std::exception& e) {
            events.push_back(std::string("grandparent caught ") + e.what());
        }
    }
    Routine fixed() {
        co_await wait::fixedUpdate();
        events.push_back(Time::inFixedTimeStep() ? "fixed step" : "outside fixed step");
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        events.clear();
    }
    void TearDown() override { World::get().reset(); }
    Waiter* make() { return GameObject::create("W")->addComponent<Waiter>(); }
};

TEST_F(Routines, RunsAtOnceUpToFirstWaitAndZeroSecondsMeansNextFrame) {
    Waiter* w = make();
    w->startRoutine(w->gameSeconds(0));
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    World::get().step(1 / 60.f);
    // The first frame after a reset is number 1, so a wait of zero seconds ends on the very next
    // step.
    EXPECT_EQ(events.back(), "after game 1");
}

TEST_F(Routines, GameTimeFreezesAtTimeScaleZeroRealTimeRuns) {
    Waiter* game = make();
    Waiter* real = make();
    game->startRoutine(game->gameSeconds(0.5));
    real->startRoutine(real->realSeconds(0.5));
    // Set after both routines have started, so the waits are already pending when game time stops.
    Time::setTimeScale(0);
    // 60 frames are one second of real time, well past the 0.5 s wait, while game time stands
    // still.
    World::get().stepFrames(60);
    EXPECT_EQ(game->stage, 0);
    EXPECT_EQ(real->stage, 2);
    Time::setTimeScale(1);
    // 31 frames at 1/60 s give about 0.517 s, just past the deadline. Had the frozen frames
    // counted, stage would have changed before this point.
    World::get().stepFrames(31);
    EXPECT_EQ(game->stage, 1);
}

TEST_F(Routines, NestedRoutineFinishesBeforeParentGoesOn) {
    Waiter* w = make();
    w->startRoutine(w->parent());
    EXPECT_EQ(events, (std::vector<std::string>{"parent begin", "child begin"}));
    World::get().step(1 / 60.f);
    // Child and parent finish in the same step; the parent does not lose a frame on resuming.
    EXPECT_EQ(events, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(Routines, StoppingItselfTakesEffectAtNextSuspension) {
    Waiter* w = make();
    w->startRoutine(w->stopsItself());
    World::get().stepFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Routines, StopByHandleAndEndOnDeactivationButNotOnDisable) {
    Waiter* w = make();
    RoutineHandle h = w->startRoutine(w->forever());
    World::get().stepFrames(2);
    // The start itself runs into the first wait without counting, so two frames give exactly 2.
    EXPECT_EQ(w->stage, 2);
    w->setEnabled(false); // disabling keeps routines running
    World::get().stepFrames(2);
    EXPECT_EQ(w->stage, 4);
    w->stopRoutine(h);
    World::get().stepFrames(2);
    EXPECT_EQ(w->stage, 4);

    w->setEnabled(true);
    w->startRoutine(w->forever());
    w->gameObject()->setActive(false);
    w->gameObject()->setActive(true);
    World::get().stepFrames(2);
    // A surviving routine would have raised this to 6 over the two frames. Activating the object
    // again does not bring an ended routine back.
    EXPECT_EQ(w->stage, 4); // deactivation ended it
}

TEST_F(Routines, StartOnInactiveObjectIsRefusedAndLogged) {
    Waiter* w = make();
    w->gameObject()->setActive(false);
    // Must exist before the refused start, or the error would not be captured.
    LogCapture log;
    RoutineHandle h = w->startRoutine(w->forever());
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.contains(LogLevel::Error, "inactive"));
}

TEST_F(Routines, DestroyingOwnerEndsRoutines) {
    Waiter* w = make();
    w->startRoutine(w->forever());
    destroy(w->gameObject());
    World::get().stepFrames(3); // under the sanitizers: nothing touches the freed component
    SUCCEED();
}

TEST_F(Routines, EndOfFrameUntilAndFixedUpdate) {
    Waiter* w = make();
    bool flag = false;
    w->startRoutine(w->atEndOfFrame());
    w->startRoutine(w->untilFlag(&flag));
    w->startRoutine(w->fixed());
    World::get().stepFrames(2); // 2/60 s passes one fixed step of 0.02 s
    flag = true;
    World::get().step(1 / 60.f);
    // The order follows from the frame times: after one frame 1/60 s is short of the 0.02 s fixed
    // step, so the end of frame 1 comes first. The second frame reaches it, and the third is the
    // first to see the flag set.
    EXPECT_EQ(events, (std::vector<std::string>{"end of frame 1", "fixed step", "flag seen"}));
}

TEST_F(Routines, AFailureInAnAwaitedRoutineIsThrownIntoTheAwaitingOne) {
    struct Case {
        const char* name;
        std::function<Routine(Waiter*)> start;
        std::vector<std::string> expected;
        // Whether "failed later" must show up as an error in the log; expected when no routine up
        // the chain catches it.
        bool logged;
    };
    const std::vector<Case> cases = {
        {"at once", [](Waiter* w) { return w->catches(false); }, {"caught failed at once", "parent goes on"}, false},
        {"after a wait", [](Waiter* w) { return w->catches(true); }, {"caught failed later", "parent goes on"}, false},
        {"through a level that does not catch",
         [](Waiter* w) { return w->grandparent(); },
         {"grandparent caught failed later"},
         false},
        {"caught by no one", [](Waiter* w) { return w->doesNotCatch(); }, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per case, so each case resets the world and the trace
        // itself.
        World::get().reset();
        events.clear();
        Waiter* w = make();
        LogCapture log;
        w->startRoutine(c.start(w));
        World::get().stepFrames(3);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(log.contains(LogLevel::Error, "failed later"), c.logged);
        w->startRoutine(w->forever()); // the owner still runs routines
        World::get().stepFrames(2);
        EXPECT_EQ(w->stage, 2);
    }
}

// ---------------------------------------------------------------------------------------------

class Invoker : public Component {
public:
    int fired = 0;
    void fire() { ++fired; }
    static void reflect(TypeBuilder<Invoker>& t) { t.method("fire", &Invoker::fire); }
};

TEST_F(Routines, InvokeOnceRepeatingCancelAndWhileInactive) {
    TypeRegistry::instance().add<Invoker>("Invoker");
    auto* a = GameObject::create("A")->addComponent<Invoker>();
    a->invoke("fire", 0.1f);
    a->gameObject()->setActive(false); // invocations keep firing while inactive
    World::get().stepSeconds(0.2f);
    EXPECT_EQ(a->fired, 1);
    EXPECT_FALSE(a->isInvoking("fire"));

    a->invokeRepeating("fire", 0.0f, 0.1f);
    EXPECT_TRUE(a->isInvoking());
    // The count is already 1, so the bounds allow 3 or 4 new calls. The range leaves room for
    // where the frame boundaries fall within 0.35 s.
    World::get().stepSeconds(0.35f);
    EXPECT_GE(a->fired, 4);
    EXPECT_LE(a->fired, 5);
    a->cancelInvoke("fire");
    int now = a->fired;
    World::get().stepSeconds(0.3f);
    EXPECT_EQ(a->fired, now);
}

TEST_F(Routines, InvokePausesAtTimeScaleZeroAndEndsWithObject) {
    TypeRegistry::instance().add<Invoker>("Invoker");
    auto* a = GameObject::create("A")->addComponent<Invoker>();
    a->invokeRepeating("fire", 0.0f, 0.0f); // a period of 0 fires once a frame
    World::get().stepFrames(3);
    EXPECT_EQ(a->fired, 3);
    Time::setTimeScale(0);
    World::get().stepFrames(3);
    EXPECT_EQ(a->fired, 3);
    Time::setTimeScale(1);
    destroy(a->gameObject());
    // The component is gone after the first of these frames, so fired is not read again; the
    // frames must simply pass without a call into it.
    World::get().stepFrames(3);
}

TEST_F(Routines, GameTimeDeadlinesFireOnTheFrameThatReachesThem) {
    // The delays are whole numbers of frames: each deadline is met on that frame, not the next,
    // whatever the frame length and however the float deltas round.
    TypeRegistry::instance().add<Invoker>("Invoker");
    struct Case {
        float frame;
        float delay;
        int frames;
    };
    // In each row delay divided by frame gives frames, for example 0.3 / 0.01 = 30. The 4500-frame
    // row lets rounding errors of the float delta pile up.
    const std::vector<Case> cases = {
        {0.01f, 0.05f, 5},   {0.01f, 0.3f, 30}, {1 / 60.f, 0.1f, 6},  {0.02f, 0.1f, 5},
        {0.001f, 0.007f, 7}, {0.1f, 0.3f, 3},   {0.01f, 45.0f, 4500}, {0.03f, 0.09f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s at " << c.frame << " s a frame");
        World::get().reset();
        events.clear();
        Waiter* w = make();
        auto* inv = w->gameObject()->addComponent<Invoker>();
        inv->invoke("fire", c.delay);
        inv->invokeRepeating("fire", c.delay, c.delay); // with the first, then each delay on
        w->startRoutine(w->gameSeconds(c.delay));
        // Held through a Ref because the object is freed during the test and a raw pointer could
        // not be asked whether it is still alive.
        Ref<GameObject> doomed(GameObject::create("Doomed"));
        destroy(doomed.get(), c.delay);
        // Stops one frame short of the deadline to show that nothing fires early.
        World::get().stepFrames(c.frames - 1, c.frame);
        EXPECT_EQ(inv->fired, 0);
        EXPECT_EQ(w->stage, 0);
        EXPECT_TRUE(doomed);
        World::get().step(c.frame);
        // The single invocation and the first repeat fall due together, giving 2. One further
        // delay later only the repeat is left, giving 3.
        EXPECT_EQ(inv->fired, 2);
        EXPECT_EQ(w->stage, 1);
        EXPECT_FALSE(doomed);
        World::get().stepFrames(c.frames - 1, c.frame);
        EXPECT_EQ(inv->fired, 2);
        World::get().step(c.frame);
        EXPECT_EQ(inv->fired, 3);
    }
}

TEST_F(Routines, InvokeOfUnknownMethodIsLogged) {
    TypeRegistry::instance().add<Invoker>("Invoker");
    auto* a = GameObject::create("A")->addComponent<Invoker>();
    LogCapture log;
    a->invoke("noSuchMethod", 0);
    World::get().stepFrames(2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "noSuchMethod"));
}

} // namespace
