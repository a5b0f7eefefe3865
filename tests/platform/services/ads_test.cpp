#include "services_test_support.h"

#include "platform/render/draw_list.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::services;

namespace {

class Ads : public testsupport::ServicesTest {
protected:
    AdsStandIn* install() {
        auto owned = std::make_unique<AdsStandIn>();
        AdsStandIn* a = owned.get();
        setAds(std::move(owned));
        listen(a->rewardedVideoEvents, "video.");
        listen(a->interstitialEvents, "inter.");
        return a;
    }
    // The handlers run long after this call returns, so each keeps its own copy of the prefix.
    void listen(AdEvents& e, const std::string& p) {
        e.loaded.add([this, p] { seen.push_back(p + "loaded"); });
        e.failedToLoad.add([this, p](std::string why) { seen.push_back(p + "failedToLoad:" + why); });
        e.opening.add([this, p] { seen.push_back(p + "opening"); });
        e.started.add([this, p] { seen.push_back(p + "started"); });
        e.rewarded.add([this, p](std::string type, double amount) {
            // Cast to a whole number so that an amount of 1 reads "1" and not "1.000000".
            seen.push_back(p + "rewarded:" + type + ":" + std::to_string(static_cast<int>(amount)));
        });
        e.completed.add([this, p] { seen.push_back(p + "completed"); });
        e.closed.add([this, p] { seen.push_back(p + "closed"); });
        e.leftApplication.add([this, p] { seen.push_back(p + "leftApplication"); });
    }
    std::vector<std::string> seen;
};

using V = std::vector<std::string>;

TEST_F(Ads, EachVideoOutcomeReachesItsEventsAndOnlySuccessPays) {
    struct Case {
        AdsStandIn::Outcome outcome;
        double endsAfter;
        V tail;
    };
    const Case cases[] = {
        {AdsStandIn::Outcome::Rewarded, 2.0, {"video.rewarded:reward:1", "video.completed", "video.closed"}},
        {AdsStandIn::Outcome::Closed, 1.0, {"video.closed"}},
        {AdsStandIn::Outcome::Failed, 2.0, {"video.failedToLoad:The video could not be played", "video.closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        World::get().reset();
        seen.clear();
        Time::setTimeScale(0); // a paused game: the ad runs on real time all the same
        AdsStandIn* a = install();
        a->setOutcome(c.outcome);
        a->loadRewardedVideo("unit-video");
        EXPECT_FALSE(a->isRewardedVideoLoaded());
        // The default load takes half a second: nothing has come by 0.45 s, and the loaded event
        // is there by 0.55 s.
        stepSeconds(0.45);
        EXPECT_TRUE(seen.empty());
        stepSeconds(0.1);
        ASSERT_EQ(seen, V{"video.loaded"});
        ASSERT_TRUE(a->isRewardedVideoLoaded());

        a->showRewardedVideo();
        // Both events are raised inside the show call, before any further step.
        EXPECT_EQ(seen, (V{"video.loaded", "video.opening", "video.started"}));
        EXPECT_TRUE(a->isShowingOverlay());
        EXPECT_TRUE(ServiceOverlay::current().visible);
        EXPECT_EQ(ServiceOverlay::current().title, "Rewarded video");
        stepSeconds(0.5);
        // The countdown runs to the case's own end and rounds up: after 0.5 s a 2 s video has 1.5
        // s left and shows 2, while the 1 s one has 0.5 s left and shows 1.
        EXPECT_EQ(ServiceOverlay::current().text, c.endsAfter > 1.5 ? "Reward in 2 s" : "Reward in 1 s");
        EXPECT_GT(ServiceOverlay::current().progress, 0.0f);

        // Together with the 0.5 s above this stops 0.1 s short of the end, and the next 0.15 s
        // goes just past it. For a 2 s video that is 1.9 s and then 2.05 s.
        stepSeconds(c.endsAfter - 0.6);
        EXPECT_EQ(seen.size(), 3u) << "nothing before the end";
        stepSeconds(0.15);
        V expected{"video.loaded", "video.opening", "video.started"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(seen, expected);
        EXPECT_FALSE(a->isShowingOverlay());
        EXPECT_FALSE(ServiceOverlay::current().visible);
        EXPECT_FALSE(a->isRewardedVideoLoaded()) << "one show per load";
    }
}

TEST_F(Ads, ShowingWithoutALoadedAdDoesNothingAndLoadsCanFail) {
    AdsStandIn* a = install();
    LogCapture log;
    a->showRewardedVideo();
    a->showInterstitial();
    stepSeconds(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(a->isShowingOverlay());
    // One warning for each of the two refused shows.
    EXPECT_EQ(log.count(LogLevel::Warning), 2);

    a->loadRewardedVideo(""); // no unit id
    a->setLoadFails(true);
    a->loadInterstitial("unit-inter");
    stepSeconds(0.6);
    EXPECT_EQ(seen, (V{"video.failedToLoad:No ad unit id", "inter.failedToLoad:No fill"}));
    EXPECT_FALSE(a->isRewardedVideoLoaded());
    EXPECT_FALSE(a->isInterstitialLoaded());

    // A second load while one runs is the same load.
    seen.clear();
    a->setLoadFails(false);
    a->loadRewardedVideo("u");
    a->loadRewardedVideo("u");
    stepSeconds(0.6);
    EXPECT_EQ(seen, V{"video.loaded"});
}

TEST_F(Ads, InterstitialShowsAnOverlayThenClosesAndAClickLeavesTheApplication) {
    AdsStandIn* a = install();
    a->loadInterstitial("unit-inter");
    stepSeconds(0.6);
    ASSERT_TRUE(a->isInterstitialLoaded());
    a->showInterstitial();
    EXPECT_EQ(ServiceOverlay::current().title, "Advertisement");
    // The click reports leaving the application but does not end the ad, which still closes by
    // itself between 0.9 and 1.1 s after it was shown.
    a->clickOverlay();
    stepSeconds(0.9);
    EXPECT_EQ(seen, (V{"inter.loaded", "inter.opening", "inter.leftApplication"}));
    stepSeconds(0.2);
    EXPECT_EQ(seen.back(), "inter.closed");
    EXPECT_FALSE(ServiceOverlay::current().visible);
    EXPECT_FALSE(a->isInterstitialLoaded());
    EXPECT_EQ(a->interstitialsShown(), 1);
}

TEST_F(Ads, SettingsChooseDurationsAndOutcome) {
    ProjectSettings::loadText(
        R"({"services": {"ads": {"loadSeconds": 0.1, "videoSeconds": 0.5, "outcome": "failed"}}})");
    AdsStandIn* a = install();
    a->loadRewardedVideo("u");
    stepSeconds(0.15);
    ASSERT_TRUE(a->isRewardedVideoLoaded());
    a->showRewardedVideo();
    stepSeconds(0.55);
    EXPECT_EQ(seen.back(), "video.closed");
    // The closed event comes last, so the failure is counted separately, and it must come once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "video.failedToLoad:The video could not be played"), 1);

    LogCapture log;
    ProjectSettings::loadText(R"({"services": {"ads": {"outcome": "sometimes", "loadSeconds": -1}}})");
    AdsStandIn fallback;
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(Ads, ReplacingTheServiceMidVideoDropsItsPendingWork) {
    AdsStandIn* a = install();
    a->loadRewardedVideo("u");
    stepSeconds(0.6);
    a->showRewardedVideo();
    setAds(std::make_unique<AdsStandIn>());
    EXPECT_FALSE(ServiceOverlay::current().visible);
    stepSeconds(3); // a dangling callback would crash here under the sanitizers
    EXPECT_EQ(seen, (V{"video.loaded", "video.opening", "video.started"}));
}

TEST_F(Ads, TheVideoOverlayIsDrawnOverEverythingWhileItShows) {
    // Counts the screen items at or above the overlay's sorting order, which leaves out anything
    // drawn beneath it.
    auto overlayItems = [] {
        return std::count_if(render::DrawList::items().begin(), render::DrawList::items().end(), [](const auto& item) {
            return item.space == render::Space::Screen && item.sortingOrder >= ServiceOverlay::kSortingOrder;
        });
    };
    AdsStandIn* a = install();
    a->loadRewardedVideo("u");
    stepSeconds(0.6);
    // Empties the list so that the count covers only what the next step submits; the same is done
    // again after the video.
    render::DrawList::clear();
    a->showRewardedVideo();
    World::get().step(1 / 60.f);
    EXPECT_GE(overlayItems(), 5); // backdrop, panel, title band, play sign, countdown bar
    // Past the 2 s the video runs by default, so the overlay has closed.
    stepSeconds(2.1);
    render::DrawList::clear();
    World::get().step(1 / 60.f);
    EXPECT_EQ(overlayItems(), 0);
}

TEST_F(Ads, ResetPutsTheStandInBack) {
    class Quiet : public AdsService {
    public:
        void initialize(const std::string&) override {}
        void loadInterstitial(const std::string&) override {}
        bool isInterstitialLoaded() const override { return false; }
        void showInterstitial() override {}
        void loadRewardedVideo(const std::string&) override {}
        bool isRewardedVideoLoaded() const override { return true; }
        void showRewardedVideo() override {}
    };
    setAds(std::make_unique<Quiet>());
    EXPECT_TRUE(ads().isRewardedVideoLoaded());
    World::get().reset();
    // The cast gives null for any other type, so this checks the kind of service and not merely
    // that there is one.
    EXPECT_NE(dynamic_cast<AdsStandIn*>(&ads()), nullptr);
}

} // namespace
