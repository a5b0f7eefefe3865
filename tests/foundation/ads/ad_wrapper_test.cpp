// The advertising wrapper over game time: interstitial attempts are spaced from the previous
// attempt and from the wrapper's creation (also when that is at game time 0), counted restarts
// ask only on every n-th one, and the wrapper's start-up reaches the social platform.
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/ads/show_admob.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "support/game_state.h"

#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Time;
using engine::World;
using engine::services::AdsStandIn;

namespace {

constexpr const char* kSettings = R"({
  "services": {"ads": {"appId": "app", "interstitialUnit": "inter", "rewardedVideoUnit": "video",
                       "loadSeconds": 0.1, "interstitialSeconds": 0.1}}
})";

class AdWrapper : public testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { game.end(); }
    /// A new run: game time 0, an in-memory store, fresh services and the wrapper created now.
    void fresh() {
        game.begin("vc-ads", kSettings);
        if (HasFatalFailure()) return;
        engine::services::analytics().clearSentEvents();
        stand = testsupport::GameState::useAdsStandIn();
        ASSERT_EQ(Time::time(), 0.0);
        wrapper = GameObject::create("Ads")->addComponent<ShowAdmob>();
    }
    /// Runs game time on to `t` seconds; the ads (real time) load meanwhile.
    static void runTo(double t) {
        if (t > Time::time()) World::get().stepSeconds(static_cast<float>(t - Time::time()), 1.0f / 3.0f);
    }
    testsupport::GameState game;
    AdsStandIn* stand = nullptr;
    ShowAdmob* wrapper = nullptr;
};

TEST_F(AdWrapper, InterstitialAttemptsAreSpacedFromCreationAtTimeZeroAndFromTheLastAttempt) {
    struct Row {
        double at;    // game time of the request (s)
        bool adFree;  // the ad-free state at the request
        bool loads;   // whether loads succeed from this request on
        bool shown;   // an interstitial appears
        bool attempt; // the request counts as an attempt (the gap starts again)
    };
    const std::vector<Row> rows = {
        {0.0, false, true, false, false}, // the wrapper was just made at game time 0
        {20.0, false, true, false, false},  {30.5, false, true, true, true},
        {40.0, false, true, false, false}, // a skipped request does not restart the gap
        {60.0, false, true, false, false}, // 29.5 s after the attempt at 30.5
        {61.0, true, true, false, false},  // ad-free: nothing, and no attempt
        {61.5, false, false, true, true},  // shown; the next one fails to load
        {92.0, false, true, false, true},  // not ready: still an attempt, and a new load
        {100.0, false, true, false, false}, {122.5, false, true, true, true},
    };
    int shown = 0;
    double gapStart = 0.0;
    for (const Row& r : rows) {
        SCOPED_TRACE("request at " + std::to_string(r.at));
        runTo(r.at);
        if (r.adFree) engine::PreferenceStore::setInt("RemoveAds", 1);
        else engine::PreferenceStore::deleteKey("RemoveAds");
        stand->setLoadFails(!r.loads);
        LogCapture log;
        const double now = Time::time();
        GlobalFunction::showInterstitialAds();
        if (r.shown) ++shown;
        if (r.attempt) gapStart = now;
        EXPECT_EQ(stand->interstitialsShown(), shown);
        EXPECT_NEAR(wrapper->timecallshowinter, gapStart, 1e-3);
        EXPECT_EQ(log.contains("Interstitial is not ready yet."), r.attempt && !r.shown);
    }
}

TEST_F(AdWrapper, CountedRestartsAskOnlyOnEveryNthAndTheGapStillHolds) {
    struct Case {
        int timeshowads;
        double secondsBetweenRestarts;
        std::vector<int> shownAt; // restart numbers 1..9 that show one
    };
    const std::vector<Case> cases = {
        {0, 31.0, {}},           {2, 31.0, {2, 4, 6, 8}},
        {3, 31.0, {3, 6, 9}},    {1, 10.5, {3, 6, 9}}, // asked every time, shown once 30 s passed
        {1, 16.0, {2, 4, 6, 8}}, {2, 10.5, {4, 8}},    // asked at 2, 4, 6, 8; only 4 and 8 are 30 s apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("timeshowads " + std::to_string(c.timeshowads) + ", every " +
                     std::to_string(c.secondsBetweenRestarts) + " s");
        fresh();
        GlobalVariable::timeshowads = c.timeshowads;
        std::vector<int> shownAt;
        for (int r = 1; r <= 9; ++r) {
            runTo(r * c.secondsBetweenRestarts);
            // A game controller's restart.
            ++GlobalVariable::timereset;
            const int before = stand->interstitialsShown();
            if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0 &&
                GlobalVariable::timereset % GlobalVariable::timeshowads == 0)
                GlobalFunction::showInterstitialAds();
            if (stand->interstitialsShown() > before) shownAt.push_back(r);
        }
        EXPECT_EQ(shownAt, c.shownAt);
    }
}

TEST_F(AdWrapper, CreationStartsTheSocialPlatformOnceAndInterstitialClicksAreReported) {
    auto* social = dynamic_cast<engine::services::SocialStandIn*>(&engine::services::social());
    ASSERT_NE(social, nullptr);
    World::get().stepFrames(2);
    EXPECT_TRUE(social->isInitialized());
    EXPECT_EQ(social->activations(), 0);
    EXPECT_EQ(stand->appId(), "app");

    // A later run's wrapper finds the platform ready and only activates the application.
    GameObject::create("Ads copy")->addComponent<ShowAdmob>(); // removes itself
    World::get().stepFrames(1);
    EXPECT_EQ(social->activations(), 0);
    engine::destroy(wrapper->gameObject());
    World::get().stepFrames(1);
    GameObject::create("Ads again")->addComponent<ShowAdmob>();
    EXPECT_EQ(social->activations(), 1);

    runTo(31.0);
    GlobalFunction::showInterstitialAds();
    ASSERT_EQ(stand->interstitialsShown(), 1);
    stand->clickOverlay();
    int clicks = 0;
    for (const auto& e : engine::services::analytics().sentEvents()) clicks += e.name == "Admod_Click_Interstitial";
    EXPECT_EQ(clicks, 1);
}

} // namespace
