// The persistent dispatcher of the main-thread queue: creation, order, producers on other
// threads, failing actions and actions queued while it runs.
#include "foundation/facade/global_function.h"
#include "foundation/tweens/execute_on_main_thread_controller.h"
#include "support/game_setup.h"

#include "app/register_types.h"
#include "platform/core/core.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;

namespace {

// The queue and the dispatcher reference are static and outlive a test, so both are cleared around
// each one; otherwise a later test could start with a dispatcher or with waiting actions.
class MainThreadDispatcherTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        GlobalFunction::ExecuteOnMainThread.Clear();
    }
    void TearDown() override {
        World::get().reset();
        // Waiting actions may hold references to locals of the finished test body, so they are
        // dropped here and must not be run.
        GlobalFunction::ExecuteOnMainThread.Clear();
    }
    static void frame() { World::get().step(1.0f / 60.0f); }
};

TEST_F(MainThreadDispatcherTest, InitCreatesOneKeptDispatcher) {
    EXPECT_FALSE(ExecuteOnMainThreadController::i);
    ExecuteOnMainThreadController::Init();
    ASSERT_TRUE(ExecuteOnMainThreadController::i);
    GameObject* go = ExecuteOnMainThreadController::i->gameObject();
    EXPECT_EQ(go->name(), "ExecuteOnMainThread");
    EXPECT_EQ(go->scene(), World::get().keptScene());
    // A second call must keep the existing dispatcher; the same object address shows that it was
    // not replaced.
    ExecuteOnMainThreadController::Init();
    EXPECT_EQ(ExecuteOnMainThreadController::i->gameObject(), go);

    // The object lives in the kept scene, so changing the scene leaves it alone, while a world
    // reset removes it too and makes the static reference read false.
    World::get().newEmptyScene("Next");
    frame();
    EXPECT_TRUE(ExecuteOnMainThreadController::i);
    World::get().reset();
    EXPECT_FALSE(ExecuteOnMainThreadController::i);
}

TEST_F(MainThreadDispatcherTest, WorkerActionsRunOnTheMainThreadInOrderAtTheNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, std::thread::id>> ran;
    std::thread worker([&] {
        for (int k : {1, 2})
            GlobalFunction::ExecuteOnMainThread.Enqueue([&ran, k] { ran.emplace_back(k, std::this_thread::get_id()); });
    });
    // Joining first guarantees that both actions are queued before the frame, and that no other
    // thread is active when ran is read without a lock.
    worker.join();

    frame(); // no dispatcher yet: the work waits
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(GlobalFunction::ExecuteOnMainThread.Count(), 2);

    ExecuteOnMainThreadController::Init();
    frame();
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].first, 1);
    EXPECT_EQ(ran[1].first, 2);
    // The id was taken inside the action, so it names the thread that ran it and not the worker
    // that queued it.
    EXPECT_EQ(ran[0].second, mainThread);
    EXPECT_EQ(ran[1].second, mainThread);
}

TEST_F(MainThreadDispatcherTest, SeveralProducersWhileTheDispatcherRuns) {
    ExecuteOnMainThreadController::Init();
    constexpr int kProducers = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<int>> seen(kProducers); // touched on the main thread only
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int k = 0; k < kEach; ++k)
                GlobalFunction::ExecuteOnMainThread.Enqueue(
                    [&seen, p, k] { seen[static_cast<size_t>(p)].push_back(k); });
            // Raised after the producer's last Enqueue, so once done reaches 4 all 8000 actions
            // have been queued.
            done.fetch_add(1);
        });
    }
    while (done.load() < kProducers) frame();
    for (auto& t : producers) t.join();
    // A producer can queue its last actions after the final frame of the loop has emptied the
    // queue; this extra frame runs them.
    frame();

    for (int p = 0; p < kProducers; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(seen[static_cast<size_t>(p)].size(), static_cast<size_t>(kEach));
        // Order is promised only within one producer; how the four interleave is left open, which
        // is why each has its own list.
        for (int k = 0; k < kEach; ++k) ASSERT_EQ(seen[static_cast<size_t>(p)][static_cast<size_t>(k)], k);
    }
    EXPECT_EQ(GlobalFunction::ExecuteOnMainThread.Count(), 0);
}

TEST_F(MainThreadDispatcherTest, AFailingActionIsLoggedAndTheNextStillRuns) {
    ExecuteOnMainThreadController::Init();
    std::vector<int> ran;
    GlobalFunction::ExecuteOnMainThread.Enqueue([] { throw std::runtime_error("store gone"); });
    GlobalFunction::ExecuteOnMainThread.Enqueue(nullptr);
    // An int is not a std::exception, so a handler for that type alone would let this one escape
    // from the frame.
    GlobalFunction::ExecuteOnMainThread.Enqueue([] { throw 42; });
    GlobalFunction::ExecuteOnMainThread.Enqueue([&] { ran.push_back(1); });
    LogCapture log;
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "store gone"));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(ExecuteOnMainThreadController::i);
}

TEST_F(MainThreadDispatcherTest, AnActionQueuedByARunningActionRunsInTheSameFrame) {
    ExecuteOnMainThreadController::Init();
    std::vector<std::pair<int, long long>> ran;
    GlobalFunction::ExecuteOnMainThread.Enqueue([&] {
        ran.emplace_back(1, engine::Time::frameCount());
        // This Enqueue happens while the queue is being worked off, so the queue must accept
        // entries during a running action. The inner lambda refers to ran itself, not to the outer
        // closure.
        GlobalFunction::ExecuteOnMainThread.Enqueue([&] { ran.emplace_back(2, engine::Time::frameCount()); });
    });
    frame();
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].first, 2);
    // Equal frame numbers show that the queue is checked again after each action; working from a
    // count taken at the start would leave the second action for the next frame.
    EXPECT_EQ(ran[0].second, ran[1].second);
    EXPECT_EQ(GlobalFunction::ExecuteOnMainThread.Count(), 0);
}

} // namespace
