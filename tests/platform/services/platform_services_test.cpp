#include "services_test_support.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::services;

namespace {

class PlatformServices : public testsupport::ServicesTest {};

TEST_F(PlatformServices, SignInAnswersNextFrameAndScoresNeedASignedInPlayer) {
    GameServices& gs = gameServices();
    std::vector<std::string> answers;
    // Sent before the sign-in, so it is refused although both answers arrive in the same step.
    // Answers keep the order of the calls.
    gs.reportScore(5, "best", [&](bool ok) { answers.push_back(ok ? "score ok" : "score refused"); });
    gs.authenticate([&](bool ok) { answers.push_back(ok ? "signed in" : "sign-in failed"); });
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(gs.isAuthenticated());
    World::get().step(1 / 60.f);
    EXPECT_EQ(answers, (std::vector<std::string>{"score refused", "signed in"}));
    EXPECT_TRUE(gs.isAuthenticated());
    // The refused score of 5 must not have left anything in the store.
    EXPECT_FALSE(PreferenceStore::hasKey("gameServices.leaderboard.best"));

    // The ten best are kept, best first, in the store.
    for (long long s : {30, 10, 50, 20, 70, 60, 40, 90, 80, 100, 5, 55}) gs.reportScore(s, "best", {});
    // 2^40 does not fit in 32 bits, so this shows that scores keep their full width on the way to
    // the store and back.
    gs.reportScore(1LL << 40, "other", [&](bool ok) { answers.push_back(ok ? "big ok" : "big refused"); });
    World::get().step(1 / 60.f);
    EXPECT_EQ(answers.back(), "big ok");
    EXPECT_EQ(GameServicesStandIn::localLeaderboard("best"),
              (std::vector<long long>{100, 90, 80, 70, 60, 55, 50, 40, 30, 20}));
    EXPECT_EQ(GameServicesStandIn::localLeaderboard("other"), (std::vector<long long>{1LL << 40}));

    LogCapture log;
    PreferenceStore::setString("gameServices.leaderboard.best", "{not a list");
    // Text that cannot be read as a list gives an empty leaderboard and a logged error, not an
    // exception.
    EXPECT_TRUE(GameServicesStandIn::localLeaderboard("best").empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "damaged"));

    bool progressed = false;
    gs.reportProgress("first-kill", 100, [&](bool ok) { progressed = ok; });
    World::get().step(1 / 60.f);
    EXPECT_TRUE(progressed);
    EXPECT_FLOAT_EQ(PreferenceStore::getFloat("gameServices.achievement.first-kill"), 100.0f);
}

TEST_F(PlatformServices, FailedSignInAndTheScreensAsOverlays) {
    auto owned = std::make_unique<GameServicesStandIn>();
    GameServicesStandIn* gs = owned.get();
    setGameServices(std::move(owned));
    gs->setSignInSucceeds(false);
    // Starts as true, so the false checked below must have come from the callback.
    bool answer = true;
    gs->authenticate([&](bool ok) { answer = ok; });
    World::get().step(1 / 60.f);
    EXPECT_FALSE(answer);
    gs->showLeaderboardUI();
    // Without a signed-in player the request opens no screen and leaves the overlay hidden.
    EXPECT_EQ(gs->screen(), GameServicesStandIn::Screen::None);
    EXPECT_FALSE(ServiceOverlay::current().visible);

    gs->setSignInSucceeds(true);
    gs->authenticate({});
    World::get().step(1 / 60.f);
    gs->reportScore(42, "board", {});
    gs->reportScore(7, "board", {});
    gs->showLeaderboardUI();
    EXPECT_EQ(gs->screen(), GameServicesStandIn::Screen::Leaderboard);
    EXPECT_EQ(ServiceOverlay::current().title, "Leaderboard");
    EXPECT_EQ(ServiceOverlay::current().text, "1.  42\n2.  7\n");
    stepSeconds(1.0);
    gs->showAchievementsUI(); // replaces the first screen; its close must not end this one early
    stepSeconds(1.5);
    // The achievements have been up for 1.5 seconds and the leaderboard was opened 2.5 seconds
    // ago. After 0.6 more, at 2.1 seconds of its own, the second screen has closed.
    EXPECT_EQ(ServiceOverlay::current().title, "Achievements");
    stepSeconds(0.6);
    EXPECT_EQ(gs->screen(), GameServicesStandIn::Screen::None);
    EXPECT_FALSE(ServiceOverlay::current().visible);
}

TEST_F(PlatformServices, PushStartsWithItsIdAndOpenedNotificationsReachTheHandler) {
    auto owned = std::make_unique<PushStandIn>();
    PushStandIn* p = owned.get();
    setPush(std::move(owned));
    std::vector<std::string> opened;
    p->openNotification({"early", "{}"}); // before the start: dropped
    push()
        .startInit("push-app")
        .handleNotificationOpened(
            [&](const PushService::OpenedNotification& n) { opened.push_back(n.id + ":" + n.data); })
        .endInit();
    push().setInFocusDisplay(PushService::InFocusDisplay::Notification);
    EXPECT_TRUE(p->started());
    EXPECT_EQ(p->appId(), "push-app");
    EXPECT_EQ(p->inFocusDisplay(), PushService::InFocusDisplay::Notification);
    p->openNotification({"n1", R"({"gift":1})"});
    // The handler does not run inside openNotification but on the next step, and it gets the
    // notification made after the start, not "early".
    EXPECT_TRUE(opened.empty());
    World::get().step(1 / 60.f);
    EXPECT_EQ(opened, (std::vector<std::string>{R"(n1:{"gift":1})"}));
}

TEST_F(PlatformServices, SocialInitCompletesNextFrameThenActivates) {
    auto owned = std::make_unique<SocialStandIn>();
    SocialStandIn* s = owned.get();
    setSocial(std::move(owned));
    int completions = 0;
    social().activateApp(); // too early: ignored
    social().init([&] { ++completions; }, [](bool) {});
    EXPECT_FALSE(social().isInitialized());
    World::get().step(1 / 60.f);
    EXPECT_TRUE(social().isInitialized());
    EXPECT_EQ(completions, 1);
    social().activateApp();
    // One activation in total: the call made before init was neither counted nor saved up for
    // later.
    EXPECT_EQ(s->activations(), 1);
}

TEST_F(PlatformServices, OffersAnswerFromTheFileOnlyAndTheLastRegistrationWins) {
    std::vector<std::string> heard;
    offerService().request(OfferService::HookX2Coin,
                           [&](const nlohmann::json& v) { heard.push_back("x2:" + v.dump()); });
    stepSeconds(1);
    EXPECT_TRUE(heard.empty()) << "no file: never answered";

    writeFile("offers.json", R"({"x2Coin": 2, "sale": [70, 50]})");
    ProjectSettings::loadText(R"({"services": {"offers": {"file": "offers.json"}}})");
    setOfferService(std::make_unique<OfferStandIn>());
    offerService().request(OfferService::HookSale,
                           [&](const nlohmann::json& v) { heard.push_back("first:" + v.dump()); });
    offerService().request(OfferService::HookSale,
                           [&](const nlohmann::json& v) { heard.push_back("second:" + v.dump()); });
    offerService().request(OfferService::HookShopPackageValue,
                           [&](const nlohmann::json& v) { heard.push_back("pkg:" + v.dump()); });
    EXPECT_TRUE(heard.empty());
    World::get().step(1 / 60.f);
    // The second request for the same hook replaces the first. The shop-package hook has no entry
    // in the file, so it gets no answer and no error value.
    EXPECT_EQ(heard, (std::vector<std::string>{"second:[70,50]"}));
    World::get().stepFrames(3);
    // A request is answered once; further frames do not repeat it.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PlatformServices, OnlineStandInAnswersTheStatusAfterItsLatency) {
    ProjectSettings::loadText(R"({"services": {"online": {"status": 0, "latencySeconds": 0.5}}})");
    // Starts at -1 because the configured status is 0, which would otherwise look the same as no
    // answer.
    int status = -1;
    bool connected = false;
    onlineService().requestServerStatus([&](int s) { status = s; });
    onlineService().connect([&] { connected = true; });
    stepSeconds(0.4);
    // 24 frames make 0.4 of the 0.5 seconds of latency; twelve more pass it, and both the status
    // and the connection arrive.
    EXPECT_EQ(status, -1);
    stepSeconds(0.2);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(connected);
}

} // namespace
