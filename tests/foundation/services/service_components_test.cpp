// Remote configuration reaching the ad settings (only through the main-thread queue), the
// analytics identity, game-services sign-in and screens, and the push start-up.
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "foundation/services/firebase_control.h"
#include "foundation/services/google_play_service_manager.h"
#include "foundation/services/one_signal_service.h"
#include "foundation/tweens/execute_on_main_thread_controller.h"
#include "support/game_state.h"

#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using engine::services::RemoteConfigService;
using engine::services::RemoteConfigStandIn;
using Values = std::map<std::string, RemoteConfigService::Value>;

namespace {

// Starts the remote configuration, game services and push components against the platform's
// StandIn services and checks the state they leave. The configuration path runs in two stages: a
// worker completes the fetch and queues its work, then a frame on the main thread runs the queue
// and changes the ad settings. fetchAndDeliver separates the two stages and takes a snapshot
// between them, so a write made too early would show. The "built-in" names in these settings
// differ from the "r-" names of the remote values, which tells a kept default from a delivered
// value.
constexpr const char* kSettings = R"({
  "services": {"ads": {"interstitialUnit": "built-in-inter", "rewardedVideoUnit": "built-in-video",
                       "interstitialUnitIos": "built-in-inter-ios", "rewardedVideoUnitIos": "built-in-video-ios"},
               "push": {"appId": "push-app"}}
})";

class ServiceComponents : public testing::Test {
protected:
    void SetUp() override {
        game.begin("vc-services", kSettings);
        // A fatal failure inside begin leaves only begin, so SetUp has to stop by itself.
        if (HasFatalFailure()) return;
        auto config = std::make_unique<RemoteConfigStandIn>();
        // The service registry takes ownership on the next line; this borrowed pointer stays so
        // that tests can script the fetch and wait for its workers.
        config_ = config.get();
        engine::services::setRemoteConfig(std::move(config));
    }
    void TearDown() override { game.end(); }
    /// Starts the component, lets its worker completions end, then runs the main-thread queue.
    void fetchAndDeliver() {
        GameObject::create("Firebase")->addComponent<FirebaseControl>();
        // One frame lets the component start and launch its fetch.
        World::get().stepFrames(1);
        // Without this wait the snapshot and the queue length would depend on how fast the worker
        // runs.
        config_->waitForWorkers();
        valuesBeforeQueue = {GlobalVariable::interadmob, GlobalVariable::rewardedvideo, GlobalVariable::timeshowads};
        // Read before the next frame, which empties the queue.
        queued = GlobalFunction::ExecuteOnMainThread.Count();
        // Init comes only now, so that the work stays queued while the snapshot is taken.
        ExecuteOnMainThreadController::Init();
        World::get().stepFrames(1);
    }
    // The field order matters: fetchAndDeliver fills it by position with unit, video unit and
    // frequency.
    struct Snapshot {
        std::string inter, video;
        int times = 0;
    };
    testsupport::GameState game;
    RemoteConfigStandIn* config_ = nullptr;
    Snapshot valuesBeforeQueue;
    // Actions waiting after the workers ended: 1 after a failed fetch, 2 after a successful one.
    int queued = 0;
};

TEST_F(ServiceComponents, RemoteValuesLandInTheAdSettingsOnlyThroughTheMainThread) {
    struct Case {
        const char* name;
        std::optional<Values> remote; // nullopt: the fetch fails (no network)
        std::string inter, video, interIos, videoIos;
        int timeshowads;
        const char* logged;
    };
    // 4294967298, whose low 32 bits are 2. A plain narrowing would deliver a believable 2, whereas
    // the row expects the frequency to stay 0 and a log line.
    const long long tooBig = (1LL << 32) + 2;
    const std::vector<Case> cases = {
        {"offline", std::nullopt, "built-in-inter", "built-in-video", "built-in-inter-ios", "built-in-video-ios", 0,
         "Fetch failed for unknown reason"},
        {"every key",
         Values{{"interadmob", "r-inter"},
                {"rewardedvideo", "r-video"},
                {"timeshowads", 2LL},
                {"interadmob_ios", "r-inter-ios"},
                {"rewardedvideo_ios", "r-video-ios"},
                {"other", "x"}},
         "r-inter", "r-video", "r-inter-ios", "r-video-ios", 2, "REMOVE_CONFIG GlobalVariable.interadmob:r-inter"},
        {"frequency only, as text", Values{{"timeshowads", "3"}}, "built-in-inter", "built-in-video",
         "built-in-inter-ios", "built-in-video-ios", 3, "REMOVE_CONFIG text:timeshowads"},
        {"frequency as a number with a fraction part", Values{{"timeshowads", 4.0}}, "built-in-inter", "built-in-video",
         "built-in-inter-ios", "built-in-video-ios", 4, "Fetch completed successfully!"},
        {"frequency beyond 32 bits", Values{{"timeshowads", tooBig}}, "built-in-inter", "built-in-video",
         "built-in-inter-ios", "built-in-video-ios", 0, "does not fit an interstitial frequency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Has to follow SetUp, which installs a new configuration service and points config_ at
        // it.
        config_->scriptFetch(c.remote);
        // Opened after SetUp, so the log checks see only what this row's fetch wrote.
        LogCapture log;
        fetchAndDeliver();
        // The SDK was given the settings' values as defaults.
        if (!c.remote) {
            EXPECT_EQ(config_->getString("interadmob"), "built-in-inter");
            EXPECT_EQ(config_->getString("rewardedvideo"), "built-in-video");
            EXPECT_EQ(config_->getLong("timeshowads"), 0);
            EXPECT_EQ(queued, 1) << "only the analytics identity";
        } else {
            EXPECT_EQ(queued, 2) << "the copy waits for the main thread, beside the analytics identity";
            EXPECT_EQ(valuesBeforeQueue.times, 0) << "nothing written from the worker";
            EXPECT_EQ(valuesBeforeQueue.inter, "built-in-inter");
        }
        // A key missing from the remote values keeps its built-in unit: the rows with only a
        // frequency change timeshowads and nothing else.
        EXPECT_EQ(GlobalVariable::interadmob, c.inter);
        EXPECT_EQ(GlobalVariable::rewardedvideo, c.video);
        EXPECT_EQ(GlobalVariable::interadmob_ios, c.interIos);
        EXPECT_EQ(GlobalVariable::rewardedvideo_ios, c.videoIos);
        EXPECT_EQ(GlobalVariable::timeshowads, c.timeshowads);
        EXPECT_TRUE(log.contains("Fetching data..."));
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(ServiceComponents, AnalyticsIdentityIsSetOnTheMainThreadAndASecondCopyRemovesItself) {
    auto* analytics = dynamic_cast<engine::services::AnalyticsStandIn*>(&engine::services::analytics());
    ASSERT_NE(analytics, nullptr);
    // Switched off first, so that finding it on below proves the component did it.
    analytics->setCollectionEnabled(false);
    // The fetch fails on purpose: the identity must be set without any remote values.
    config_->scriptFetch(std::nullopt);
    fetchAndDeliver();
    EXPECT_TRUE(analytics->collectionEnabled());
    EXPECT_EQ(analytics->userProperty("runvolleyclashandroid"), "Google");
    EXPECT_EQ(analytics->userId(), "drumlin_user_android");

    // The Ref turns empty once the component is destroyed, which a plain pointer could not show.
    engine::Ref<FirebaseControl> copy(GameObject::create("Firebase copy")->addComponent<FirebaseControl>());
    World::get().stepFrames(2);
    EXPECT_FALSE(copy);
    // The copy's removal must not clear the instance that the first component registered.
    EXPECT_TRUE(FirebaseControl::mInstance);
}

TEST_F(ServiceComponents, SignInWaitsForTheTutorialAndTheScreensAskForIt) {
    auto* games = dynamic_cast<engine::services::GameServicesStandIn*>(&engine::services::gameServices());
    ASSERT_NE(games, nullptr);
    using Screen = engine::services::GameServicesStandIn::Screen;

    // First run, tutorial not done: no sign-in; a score report before sign-in reports nothing.
    auto* manager = GameObject::create("Play")->addComponent<GooglePlayServiceManager>();
    EXPECT_EQ(GooglePlayServiceManager::Instance(), manager);
    World::get().stepFrames(3);
    EXPECT_TRUE(games->initialized());
    EXPECT_FALSE(games->isAuthenticated());
    int reported = 0;
    // The callback counts only reports that went through, so it must stay at 0 while nobody is
    // signed in.
    manager->ReportScore("board", 12, [&] { ++reported; });
    World::get().stepFrames(2);
    EXPECT_EQ(reported, 0);

    // The leaderboard button signs in and opens the screen; isAuth stays as it was.
    LogCapture log;
    manager->ShowLeaderBoard();
    World::get().stepFrames(2);
    // This line is logged because isAuth was false at the press, even though the sign-in that
    // follows succeeds and opens the screen.
    EXPECT_TRUE(log.contains("GooglePlayServiceManager ShowLeaderBoard Authen Fail"));
    EXPECT_EQ(games->screen(), Screen::Leaderboard);
    EXPECT_FALSE(manager->isAuth);
    games->closeOverlay();
    manager->ReportScore("board", 12, [&] { ++reported; });
    // Adding 10 here and 1 for the score tells the two callbacks apart: 11 means each ran exactly
    // once.
    manager->UnlockAchievement("first", [&] { reported += 10; });
    World::get().stepFrames(2);
    EXPECT_EQ(reported, 11);
    // A single entry shows that the report made before sign-in was dropped and not sent later.
    EXPECT_EQ(engine::services::GameServicesStandIn::localLeaderboard("board"), std::vector<long long>{12});

    // After the tutorial a new run signs in at start, and the screen opens at once.
    World::get().reset();
    // Looked up again after the reset, because the old pointer may not outlive it.
    games = dynamic_cast<engine::services::GameServicesStandIn*>(&engine::services::gameServices());
    // Marks the tutorial as done, so the manager created next signs in during its start.
    engine::PreferenceStore::setInt("firstTimePlay", 1);
    manager = GameObject::create("Play")->addComponent<GooglePlayServiceManager>();
    World::get().stepFrames(3);
    EXPECT_TRUE(manager->isAuth);
    manager->ShowLeaderBoard();
    // Checked without stepping a frame: a signed-in manager opens the screen within the call
    // itself.
    EXPECT_EQ(games->screen(), Screen::Leaderboard);

    // A failed sign-in from the achievement button is logged and opens nothing.
    World::get().reset();
    games = dynamic_cast<engine::services::GameServicesStandIn*>(&engine::services::gameServices());
    // Set before the manager exists, so its sign-in at start fails as well as the one from the
    // button.
    games->setSignInSucceeds(false);
    manager = GameObject::create("Play")->addComponent<GooglePlayServiceManager>();
    World::get().stepFrames(3);
    EXPECT_FALSE(manager->isAuth);
    // Opened after the start-up frames, so an error logged there cannot satisfy the check; it has
    // to come from the achievement button.
    LogCapture failed;
    manager->ShowAchievement();
    World::get().stepFrames(2);
    EXPECT_TRUE(failed.contains(LogLevel::Error, "Sign in fail"));
    EXPECT_EQ(games->screen(), Screen::None);
}

TEST_F(ServiceComponents, PushStartsWithItsIdAndShowsNotificationsInFront) {
    auto* push = dynamic_cast<engine::services::PushStandIn*>(&engine::services::push());
    ASSERT_NE(push, nullptr);
    GameObject::create("Push")->addComponent<OneSignalService>();
    World::get().stepFrames(1);
    EXPECT_TRUE(push->started());
    // The id comes from the push section of kSettings.
    EXPECT_EQ(push->appId(), "push-app");
    EXPECT_EQ(push->inFocusDisplay(), engine::services::PushService::InFocusDisplay::Notification);
    push->openNotification({"n1", "{}"});
    World::get().stepFrames(2); // the handler does nothing, and nothing breaks
}

} // namespace
