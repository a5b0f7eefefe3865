// The facade's contracts: rewarded videos pay only their latest, still living caller;
// interstitials are spaced and counted; the ad-free grant; offer hooks keep one callback;
// store pages, sharing and the sale text.
#include "foundation/ads/banner_ads_visibility.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/ads/show_admob.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "support/game_setup.h"

#include "app/register_types.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/input/screen.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "platform/web/web.h"
#include "shop/online_top_achievement_pref.h"
#include "shop/shop_package_function.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using engine::services::AdsStandIn;
using engine::services::OfferStandIn;

namespace {

// Ad units and store links that SetUp loads for each test. The store page test compares the opened
// addresses with these strings, so a change here has to be repeated in its expectations.
constexpr const char* kSettings = R"({
  "services": {"ads": {"appId": "app", "interstitialUnit": "inter", "rewardedVideoUnit": "video"}},
  "stores": {"gamePagePrefix": "https://store.test/details?id=", "developerPage": "https://store.test/dev",
             "shareLink": "https://store.test/game"}
})";

class Facade : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        // The process id keeps test processes that run side by side out of each other's directory.
        // Whatever an earlier process with the same id left there is deleted first.
        dir = fs::temp_directory_path() / ("vc-facade-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::setDataDirectory(dir);
        // Closed right after the data directory changes, so that no test goes on with a store
        // opened under another directory.
        engine::PreferenceStore::close();
        ASSERT_TRUE(engine::ProjectSettings::loadText(kSettings));
        GlobalFunction::resetForTests();
        GlobalVariable::resetForTests();
        RemoveAdsPref::resetForTests();
        BannerAdsVisibility::resetForTests();
        engine::services::analytics().clearSentEvents();
        // Loading takes 0.5 s and a video 1.0 s. waitLoad (0.6 s) and waitVideo (1.2 s) are just
        // longer, so a change to either duration must keep them below those waits.
        auto ads = std::make_unique<AdsStandIn>();
        ads->setLoadSeconds(0.5);
        ads->setVideoSeconds(1.0);
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        stand = ads.get();
        engine::services::setAds(std::move(ads));
        auto offers = std::make_unique<OfferStandIn>();
        offers_ = offers.get();
        engine::services::setOfferService(std::move(offers));
    }
    // The world goes first, while the stores and settings its components may use are still in
    // place. The directory is deleted last, after the preference store has been closed.
    void TearDown() override {
        World::get().reset();
        engine::web::setUrlOpenerForTests({});
        engine::PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        GlobalFunction::resetForTests();
        GlobalVariable::resetForTests();
        fs::remove_all(dir);
    }
    /// The wrapper as the first scene carries it, with its first load done.
    ShowAdmob* makeWrapper() {
        ShowAdmob* w = GameObject::create("Ads")->addComponent<ShowAdmob>();
        waitLoad();
        return w;
    }
    // Quarter-second frames make the long waits cheap: 31 s takes 124 steps.
    static void stepGame(float seconds) { World::get().stepSeconds(seconds, 0.25f); }
    // Ads run on real time; long frames keep the overlay's drawing cheap.
    static void waitVideo() { World::get().stepSeconds(1.2f, 0.1f); }
    static void waitLoad() { World::get().stepSeconds(0.6f, 0.1f); }
    fs::path dir;
    // Borrowed, like offers_: the services own the objects after SetUp has moved them in, so the
    // tests must not delete them.
    AdsStandIn* stand = nullptr;
    OfferStandIn* offers_ = nullptr;
};

// An empty component that serves only as the owner handed in with a request, so that a test can
// destroy it and see whether its callback still runs.
struct Caller : engine::Component {};

TEST_F(Facade, RewardedVideoPaysOnlyTheLatestLivingCaller) {
    makeWrapper();
    ASSERT_TRUE(stand->isRewardedVideoLoaded());
    std::vector<std::string> paid;

    // The first caller's video shows; a second request during it takes the callbacks over.
    Caller* first = GameObject::create("first")->addComponent<Caller>();
    Caller* second = GameObject::create("second")->addComponent<Caller>();
    bool started = false;
    // The video starts within this call, as the count on the next line shows; the callbacks wait
    // until it has ended.
    GlobalFunction::itemVideoRewardAds([&] { started = true; },
                                       [&](bool ok) { paid.push_back(ok ? "first" : "first:false"); }, first);
    EXPECT_EQ(stand->videosShown(), 1);
    // No second video starts while one is running. The request replaces the stored callbacks and
    // owner instead, so the reward of the running video goes to the second caller and the first
    // hears nothing, not even a failure.
    GlobalFunction::saveMeRequest([&] { paid.push_back("second"); }, [&] { paid.push_back("second failed"); }, second);
    waitVideo();
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
    EXPECT_FALSE(started) << "the start callback is never called";
    EXPECT_EQ(stand->videosShown(), 1);

    // The next video is loaded after the reward; a caller destroyed before its reward is skipped.
    waitLoad();
    ASSERT_TRUE(stand->isRewardedVideoLoaded());
    Caller* gone = GameObject::create("gone")->addComponent<Caller>();
    // The callback ignores its argument and records any call, so the unchanged list below proves
    // that a destroyed owner gets neither a reward nor a refusal.
    GlobalFunction::itemVideoRewardAds(
        {}, [&](bool) { paid.push_back("gone"); }, gone);
    engine::destroy(gone->gameObject());
    waitVideo();
    EXPECT_EQ(paid, std::vector<std::string>{"second"});

    // A static caller (no owner) is paid; a video that closes early pays nobody.
    waitLoad();
    // Leaving out the owner means there is no lifetime to check, which differs from an owner that
    // has been destroyed.
    GlobalFunction::itemVideoRewardAds({}, [&](bool ok) { paid.push_back(ok ? "static" : "static:false"); });
    waitVideo();
    EXPECT_EQ(paid, (std::vector<std::string>{"second", "static"}));
    waitLoad();
    // The outcome applies to the video shown next. Its caller is still answered, but with false,
    // so code waiting for the answer is not left hanging.
    stand->setOutcome(AdsStandIn::Outcome::Closed);
    GlobalFunction::itemVideoRewardAds({}, [&](bool ok) { paid.push_back(ok ? "closed" : "closed:false"); });
    waitVideo();
    EXPECT_EQ(paid, (std::vector<std::string>{"second", "static", "closed:false"})) << "answered, unpaid";
    waitLoad();
    EXPECT_TRUE(stand->isRewardedVideoLoaded()) << "a closed video loads the next";
}

TEST_F(Facade, AVideoAskedForBeforeItLoadsIsAnsweredUnpaidAndStartsTheLoad) {
    // Only the load started by the wrapper's creation fails. Loads work again before the request
    // below, so a video that turns up later must come from a load begun after that failure.
    stand->setLoadFails(true);
    makeWrapper();
    stand->setLoadFails(false);
    int paid = 0;
    // A refusal adds 100 and a reward adds 1, so the sum tells both apart: 100 is one refusal, and
    // 101 at the end is that refusal plus one reward. A repeated answer would show as well.
    GlobalFunction::itemVideoRewardAds({}, [&](bool ok) { paid += ok ? 1 : 100; });
    EXPECT_EQ(paid, 100) << "the caller hears at once that there is nothing to watch";
    // Long enough for the new load to finish. The refused request must not come back to life then:
    // no video starts by itself and the caller is not answered twice.
    World::get().stepSeconds(3.0f, 0.25f);
    EXPECT_EQ(stand->videosShown(), 0);
    EXPECT_EQ(paid, 100);
    ASSERT_TRUE(stand->isRewardedVideoLoaded());
    EXPECT_TRUE(GlobalFunction::checkreadyvideoads());

    GlobalFunction::itemVideoRewardAds({}, [&](bool ok) { paid += ok ? 1 : 100; });
    waitVideo();
    EXPECT_EQ(paid, 101);
}

TEST_F(Facade, InterstitialsAreSpacedByGameTimeAndCountedByRestarts) {
    stepGame(1.0f);
    makeWrapper();
    GlobalVariable::timeshowads = 3;
    // The game controllers' restart: count, then ask only on every timeshowads-th restart.
    auto restart = [] {
        ++GlobalVariable::timereset;
        // The test for a positive timeshowads comes before the remainder and short-circuits it, so
        // a value of 0 turns interstitials off instead of dividing by zero.
        if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0 &&
            GlobalVariable::timereset % GlobalVariable::timeshowads == 0)
            GlobalFunction::showInterstitialAds();
    };
    std::vector<int> shownAt;
    for (int r = 1; r <= 9; ++r) {
        // 31 s is longer than the required gap, so only the restart count decides here. With
        // timeshowads at 3, restarts 3, 6 and 9 leave no remainder.
        stepGame(31.0f);
        const int before = stand->interstitialsShown();
        restart();
        if (stand->interstitialsShown() > before) shownAt.push_back(r);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6, 9}));
    int asked = 0;
    // Each comparison adds 0 or 1. SetUp clears the sent events, so the three counted here belong
    // to this test's three requests.
    for (const auto& e : engine::services::analytics().sentEvents()) asked += e.name == "Admod_Show_Interstitial";
    EXPECT_EQ(asked, 3);

    // 10 s after an attempt: skipped, and the gap still counts from that attempt.
    stepGame(10.0f);
    GlobalFunction::showInterstitialAds();
    EXPECT_EQ(stand->interstitialsShown(), 3);
    // 10 + 21 = 31 s since the interstitial of the ninth restart, but only 21 s since the skipped
    // request.
    stepGame(21.0f);
    GlobalFunction::showInterstitialAds();
    EXPECT_EQ(stand->interstitialsShown(), 4);
}

TEST_F(Facade, TheFirstInterstitialWaitsTheGapFromTheWrappersCreation) {
    makeWrapper();
    // Refused at 20 s and shown at 20 + 11 = 31 s. The refused request does not restart the wait,
    // or only 11 s would have passed at the second one.
    stepGame(20.0f);
    GlobalFunction::showInterstitialAds();
    EXPECT_EQ(stand->interstitialsShown(), 0);
    stepGame(11.0f);
    GlobalFunction::showInterstitialAds();
    EXPECT_EQ(stand->interstitialsShown(), 1);
}

TEST_F(Facade, AfterTheAdFreeGrantNoInterstitialIsShownOrLoadedButVideosPay) {
    int removed = 0;
    RemoveAdsPref::OnRemoveAd = [&] { ++removed; };
    EXPECT_FALSE(RemoveAdsPref::IsAdRemoved());
    // A stored value other than 1 does not count as the grant; RemoveAds then overwrites this 2
    // with 1.
    engine::PreferenceStore::setInt("RemoveAds", 2);
    EXPECT_FALSE(RemoveAdsPref::IsAdRemoved()) << "only 1 means ad-free";
    RemoveAdsPref::RemoveAds();
    EXPECT_TRUE(RemoveAdsPref::IsAdRemoved());
    EXPECT_EQ(engine::PreferenceStore::getInt("RemoveAds"), 1);
    EXPECT_EQ(removed, 1);

    // The grant is already stored when the wrapper is created, so even its first load leaves out
    // the interstitial.
    makeWrapper();
    EXPECT_FALSE(stand->isInterstitialLoaded());
    // 40 s is past the gap, so spacing cannot be the reason that nothing is shown. The 2 s after
    // the request would let a load it had started finish and be noticed.
    stepGame(40.0f);
    GlobalFunction::showInterstitialAds();
    stepGame(2.0f);
    EXPECT_EQ(stand->interstitialsShown(), 0);
    EXPECT_FALSE(stand->isInterstitialLoaded());

    bool paid = false;
    GlobalFunction::itemVideoRewardAds({}, [&](bool ok) { paid = ok; });
    waitVideo();
    EXPECT_TRUE(paid);
}

TEST_F(Facade, ASecondWrapperRemovesItselfAndRequestsWithoutOneAreDropped) {
    LogCapture log;
    // SetUp has emptied the world, so no wrapper exists yet. The video request is dropped with a
    // warning, while showAds is dropped without one.
    GlobalFunction::itemVideoRewardAds({}, [](bool) {});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "No advertising wrapper"));
    GlobalFunction::showAds(true); // quietly nothing

    ShowAdmob* first = makeWrapper();
    ShowAdmob* copy = GameObject::create("Ads copy")->addComponent<ShowAdmob>();
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // tell. The copy is given one frame to go, and the instance must still be the first wrapper.
    engine::Ref<ShowAdmob> copyRef(copy);
    World::get().step(1 / 60.f);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(ShowAdmob::Instance(), first);
}

TEST_F(Facade, OfferHooksKeepOnlyTheLatestLivingCallback) {
    std::vector<std::string> got;
    // The recorded text holds the callback's name and the list's length, so "second:2" proves both
    // that the second request replaced the first and that both numbers arrived.
    GlobalFunction::requestSale([&](std::vector<int> v) { got.push_back("first:" + std::to_string(v.size())); });
    GlobalFunction::requestSale([&](std::vector<int> v) { got.push_back("second:" + std::to_string(v.size())); });
    EXPECT_TRUE(got.empty()) << "a hook returns at once";
    EXPECT_TRUE(offers_->answer("sale", nlohmann::json::array({70, 50})));
    EXPECT_EQ(got, std::vector<std::string>{"second:2"});

    Caller* owner = GameObject::create("offer")->addComponent<Caller>();
    GlobalFunction::requestX2Coin([&](int n) { got.push_back("x2:" + std::to_string(n)); }, owner);
    offers_->answer("x2Coin", 2);
    engine::destroy(owner->gameObject());
    World::get().step(1 / 60.f);
    // The same hook answered 2 while its owner lived. After the owner is destroyed the answer 3 is
    // dropped, so no "x2:3" appears.
    offers_->answer("x2Coin", 3);
    EXPECT_EQ(got, (std::vector<std::string>{"second:2", "x2:2"}));

    GlobalFunction::requestStartScreenNotificationQueue(
        [&](std::vector<int> q) { got.push_back("queue:" + std::to_string(q.at(0))); });
    LogCapture log;
    // A string in place of a list and a list holding a string are both malformed, and each logs
    // one error. The queue hook keeps its callback through this, as the valid answer after it
    // arrives.
    offers_->answer("startScreenQueue", "not a list");
    offers_->answer("sale", nlohmann::json::array({"x"}));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    offers_->answer("startScreenQueue", nlohmann::json::array({4, 1}));
    EXPECT_EQ(got.back(), "queue:4");

    int top = 0;
    // This callback would add 1 and the next one adds 10 for each entry. Two entries give 20,
    // where 21 would mean that the replaced callback had run too.
    GlobalFunction::requestOnlineTopAchievement([&](std::vector<OnlineTopAchievementPref::Achieve>) { ++top; });
    GlobalFunction::requestOnlineTopAchievement(
        [&](std::vector<OnlineTopAchievementPref::Achieve> a) { top += 10 * static_cast<int>(a.size()); });
    GlobalFunction::achieves({{100}, {50}});
    EXPECT_EQ(top, 20);

    // The banner listener registers once per run; a report sets the visibility.
    BannerAdsVisibility::Init();
    // Emptying the hook makes a second registration visible. Init leaves it empty because it has
    // already run, and only resetForTests lets it register again.
    GlobalFunction::returnBannerVisibility = nullptr;
    BannerAdsVisibility::Init();
    EXPECT_FALSE(GlobalFunction::returnBannerVisibility);
    BannerAdsVisibility::resetForTests();
    BannerAdsVisibility::Init();
    ASSERT_TRUE(GlobalFunction::returnBannerVisibility);
    GlobalFunction::returnBannerVisibility(true);
    EXPECT_TRUE(BannerAdsVisibility::AdsVisible);
}

TEST_F(Facade, SaleTextParsesOnlyWhenEveryPackageHasAnEntry) {
    // Nine entries of sale and price, with blanks around some numbers to show that they are
    // tolerated. There is no semicolon after the last entry; adding one makes the text invalid, as
    // the list of bad texts shows.
    const std::string nine = "10:0.99; 20 : 1.99;30:2.5;40:3;50:4;60:5;70:6;80:7; 90:8 ";
    auto sales = GlobalFunction::StringToPackageSaleInformation(nine);
    ASSERT_EQ(sales.size(), 9u);
    EXPECT_EQ(sales[1].sale, 20);
    EXPECT_FLOAT_EQ(sales[1].saled_price, 1.99f);
    EXPECT_FLOAT_EQ(sales[8].saled_price, 8.0f);
    // substr(8) cuts off the first entry, "10:0.99;", so the last two texts still have nine
    // entries and fail only through their form: a third field, and a sale that is not a whole
    // number. One bad entry empties the whole result instead of shortening it.
    for (const std::string& bad : {std::string(""), std::string("10:1;20:2"), nine + ";", "x:1;" + nine, "10:;" + nine,
                                   "10:1:2;" + nine.substr(8), "10.5:1;" + nine.substr(8)}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(GlobalFunction::StringToPackageSaleInformation(bad).empty());
    }
}

TEST_F(Facade, StorePagesOpenAndTheShareCarriesTheGameLink) {
    std::vector<std::string> opened;
    // Takes the place of the real opener, so no browser starts. The address is the last argument,
    // and returning true reports success.
    engine::web::setUrlOpenerForTests([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    GlobalFunction::rateButton();
    GlobalFunction::moreGameButton();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://store.test/details?id=" + engine::Application::identifier());
    EXPECT_EQ(opened[1], "https://store.test/dev");

    // Sharing leaves its text in a file under the data directory, which SetUp has pointed at this
    // test's own folder.
    GlobalFunction::twoPlayerShareScore();
    std::ifstream in(dir / "share" / "text.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "https://store.test/game");

    // Without the page prefix there is no address to build, so nothing opens and the error names
    // the missing setting.
    engine::ProjectSettings::loadText("{}");
    LogCapture log;
    GlobalFunction::rateButton();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "stores.gamePagePrefix"));
}

TEST_F(Facade, BannerHeightFollowsTheScreenDensity) {
    struct Case {
        int height;
        float dpi;
        float expected;
    };
    // At 160 dpi one unit is one pixel: a height of 400 gives 32, 720 gives 50 and 1080 gives 90.
    // At 320 dpi a screen 720 pixels high is only 360 units, which takes the 32 unit banner, and
    // 32 × 2 = 64 pixels.
    for (const Case& c : {Case{720, 160, 50}, Case{400, 160, 32}, Case{1080, 160, 90}, Case{720, 320, 64}}) {
        engine::Screen::setResolution(1280, c.height);
        engine::Screen::setDpi(c.dpi);
        EXPECT_FLOAT_EQ(GlobalFunction::GetBannerAdsPixelHeight(), c.expected) << c.height << " " << c.dpi;
    }
}

} // namespace
