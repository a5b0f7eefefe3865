// The revive offers over game time: the countdown label and its single finish, paying with
// coins or diamonds (enough, not enough), declining, running out, a rewarded video that pays
// once, and videos that report after the offer ended, which grant nothing.
#include "platform/web/local_http_server.h"
#include "support/game_state.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/ads/show_admob.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "foundation/interface/change_exclude.h"
#include "modes/countdown_controller.h"
#include "modes/save_me_menu_controller.h"
#include "modes/save_me_menu_controller2.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using engine::GameObject;
using engine::Text;
using engine::Time;
using engine::World;
using engine::services::AdsStandIn;

namespace {

constexpr const char* kSettings = R"({
  "secrets": {"balanceCipherKey": "5a5f2900260a369b"},
  "hosts": {"connectivityProbe": ""},
  "services": {"ads": {"appId": "app", "interstitialUnit": "inter", "rewardedVideoUnit": "video",
                       "loadSeconds": 0.1, "videoSeconds": 0.5}}
})";

class ReviveTest : public testing::Test {
protected:
    void SetUp() override {
        game.begin("vc-revive", kSettings);
        if (HasFatalFailure()) return;
        Time::setTimeScale(1.0f);
        fresh();
    }
    /// An empty scene with the advertising wrapper, its first video loaded (0.1 s). A World
    /// reset puts the platform's own stand-ins back, so ours goes in after each.
    void fresh() {
        World::get().reset();
        stand = testsupport::GameState::useAdsStandIn();
        GameObject::create("Ads")->addComponent<ShowAdmob>();
        // Half a second, well over the load time, so an offer can ask for a video from the start.
        frames(30);
        ASSERT_TRUE(stand->isRewardedVideoLoaded());
        bought = closed = 0;
    }
    void TearDown() override {
        game.end();
        // A test that stops while the countdown is paused would otherwise leave time standing
        // still for whatever runs next.
        Time::setTimeScale(1.0f);
    }
    static void frame() { World::get().step(1.0f / 60.0f); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static void seconds(float s) { World::get().stepSeconds(s); }

    /// A panel as the scenes author it: "Panel/Time/Value" (the countdown label),
    /// "Panel/VideoButton", a price text and a marked text that keeps its touch setting.
    template <class Offer>
    Offer* makeOffer(const std::string& name) {
        GameObject* root = GameObject::create(name, true);
        GameObject* panel = GameObject::create("Panel", root, true);
        GameObject* time = GameObject::create("Time", panel, true);
        GameObject::create("Value", time, true)->addComponent<Text>();
        GameObject* video = GameObject::create("VideoButton", panel, true);
        video->addComponent<engine::Image>();
        video->addComponent<engine::Button>();
        // Stands for the ordinary texts, whose touch setting the offer turns on when it opens and
        // off when it closes; the marked text below has to keep its own.
        price = GameObject::create("Price", panel, true)->addComponent<Text>();
        GameObject* marked = GameObject::create("Marked", panel, true);
        markedText = marked->addComponent<Text>();
        marked->addComponent<ChangeExclude>();
        markedText->raycastTarget = false;
        // Inactive before the offer is added, so nothing starts until open activates it.
        root->setActive(false);
        return root->addComponent<Offer>();
    }
    /// Opens the offer as the endless game does and counts its two answers.
    template <class Offer>
    void open(Offer* offer) {
        offer->gameObject()->setActive(true);
        offer->startUI();
        // Drops the listeners of an earlier opening; without this a reopened offer would count
        // each answer twice.
        offer->onBuyComplete.reset();
        offer->onClose.reset();
        offer->onBuyComplete.add([this] { ++bought; });
        offer->onClose.add([this] { ++closed; });
    }
    static Text* timeLabel(engine::Component* offer) {
        return offer->gameObject()->findChild("Panel/Time/Value")->getComponent<Text>();
    }
    // A reopened offer that left its old countdown on the label would give 2 here.
    static int countdownsOn(engine::Component* offer) {
        return static_cast<int>(
            offer->gameObject()->findChild("Panel/Time/Value")->getComponents<CountdownController>().size());
    }

    testsupport::GameState game;
    AdsStandIn* stand = nullptr;
    Text* price = nullptr;
    Text* markedText = nullptr;
    // The answers heard by the listeners of open. fresh sets both back to 0, but a further open in
    // the same scene does not, so such a test clears them itself or counts on.
    int bought = 0;
    int closed = 0;
};

TEST(CountdownText, SecondsReadAsMinutesAndSecondsOrTotalHours) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The fraction is cut off, so 9.7 reads 9, except just below a whole second, where 59.9996
    // reads 01:00. From an hour on a third field appears, and hours are not turned into days:
    // 90000 s is 25:00:00.
    const std::vector<Case> cases = {
        {0.0f, "00:00"},    {9.7f, "00:09"},       {10.0f, "00:10"},       {59.9996f, "01:00"},      {600.0f, "10:00"},
        {3599.0f, "59:59"}, {3725.0f, "01:02:05"}, {90000.0f, "25:00:00"}, {360000.0f, "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountdownController::secondsToString(c.seconds), c.text) << c.seconds;
    engine::LogCapture log;
    EXPECT_EQ(CountdownController::secondsToString(std::numeric_limits<float>::quiet_NaN()), "00:00");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no clock time"));
}

TEST_F(ReviveTest, TenSecondCountdownShowsTheSecondsFreezesWhilePausedAndFinishesOnce) {
    GameObject* go = GameObject::create("Label", true);
    Text* label = go->addComponent<Text>();
    CountdownController* c = go->addComponent<CountdownController>();
    c->duration = 10.0f;
    int finished = 0;
    c->onCountFinish.add([&] { ++finished; });
    // The countdown destroys itself at its end, so it is followed through a Ref that can turn
    // empty.
    engine::Ref<CountdownController> ref(c);

    frame();
    EXPECT_EQ(label->text, "00:10");
    seconds(3.0f);
    EXPECT_EQ(label->text, "00:07");

    // Game time stands still while paused; the label keeps being refreshed on real time.
    Time::setTimeScale(0.0f);
    const float left = ref->currentTime;
    // Two real seconds at scale 0, which may not take anything off the remaining time.
    frames(120);
    EXPECT_FLOAT_EQ(ref->currentTime, left);
    Time::setTimeScale(1.0f);

    // With the 3 s before, about 9.8 of the 10 s are gone: the label already reads 00:00 while the
    // finish is still to come. The next half second crosses the end.
    seconds(6.8f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(label->text, "00:00");
    seconds(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ref) << "the countdown removes itself";
    EXPECT_EQ(go->getComponent<Text>(), label) << "the label stays";
    seconds(2.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(ReviveTest, CoinsPayWhenTheBalanceCoversThePriceOnlyOnceAndThePanelSlidesOut) {
    struct Case {
        int64_t balance;
        bool pays;
    };
    // The price is 500, so the first two cases stand exactly at the limit and one coin below it.
    for (const Case& c : {Case{500, true}, Case{499, false}, Case{1200, true}, Case{0, false}}) {
        SCOPED_TRACE(c.balance);
        fresh();
        // The wallet survives fresh, so only the difference is added, and it may be negative: the
        // 1200 case leaves 700, and the last one adds -700 to reach 0.
        GamePref::addCoin(c.balance - GamePref::getCoin());
        ASSERT_EQ(GamePref::getCoin(), c.balance);
        auto* offer = makeOffer<SaveMeMenuController>("SaveMe");
        open(offer);
        frames(2);
        EXPECT_EQ(timeLabel(offer)->text, "00:10");

        offer->buyByCoin();
        offer->buyByCoin(); // a second press during the slide-out
        if (!c.pays) {
            EXPECT_EQ(bought, 0);
            EXPECT_EQ(GamePref::getCoin(), c.balance);
            // Two frames and 2.5 s leave about 7.5 s, hence 00:07 below: the refused presses
            // neither stopped the countdown nor started it again.
            seconds(2.5f);
            EXPECT_TRUE(offer->gameObject()->activeSelf()) << "the offer stays open, the countdown runs";
            EXPECT_EQ(timeLabel(offer)->text, "00:07");
            continue;
        }
        EXPECT_EQ(bought, 1);
        EXPECT_EQ(GamePref::getCoin(), c.balance - 500);
        EXPECT_TRUE(offer->buyCompleted);
        offer->closeMenu(); // pressing close during the slide-out
        EXPECT_EQ(closed, 0);
        // The slide-out lasts between 0.9 and 1.1 s, and the panel stays active until it is over.
        seconds(0.9f);
        EXPECT_TRUE(offer->gameObject()->activeSelf());
        seconds(0.2f);
        EXPECT_FALSE(offer->gameObject()->activeSelf());
        // As long as the full countdown, so one that was still running would have answered with a
        // close by now.
        seconds(10.0f);
        EXPECT_EQ(bought, 1);
        EXPECT_EQ(closed, 0) << "the stopped countdown never closes a paid offer";
    }
}

TEST_F(ReviveTest, DecliningOrRunningOutClosesOnceAndAReopenedOfferHasOneFreshCountdown) {
    auto* offer = makeOffer<SaveMeMenuController>("SaveMe");
    open(offer);
    frames(3);
    EXPECT_TRUE(price->raycastTarget);
    EXPECT_FALSE(markedText->raycastTarget) << "ChangeExclude keeps its touch setting";
    offer->closeMenu();
    // The second call finds the offer already ended and must not answer again.
    offer->closeMenu();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_FALSE(price->raycastTarget);
    EXPECT_FALSE(markedText->raycastTarget);

    // Reopened after a decline: the old countdown goes, the new one runs the full 10 s.
    closed = 0;
    // Turned round for the second opening: true must survive just as false did, which shows that
    // the offer leaves this text alone and does not merely set it to a fixed value.
    markedText->raycastTarget = true;
    open(offer);
    EXPECT_TRUE(markedText->raycastTarget);
    // After this frame the countdown of the first opening must be gone; if it stayed beside the
    // new one, both could run out and close the offer.
    frame();
    EXPECT_EQ(countdownsOn(offer), 1);
    EXPECT_EQ(timeLabel(offer)->text, "00:10");
    // With the frame before it this makes about 9.92 s, just short of the end, and the 0.3 s below
    // cross it.
    seconds(9.9f);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(timeLabel(offer)->text, "00:00");
    seconds(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_EQ(countdownsOn(offer), 0) << "the countdown removed itself";
    EXPECT_TRUE(markedText->raycastTarget);
}

TEST_F(ReviveTest, WithoutAConnectionTheVideoButtonStaysOffAndCoinsStillWork) {
    // No probe page of our own: the local stand-in answers, here as a network that is down.
    auto* probe = new engine::services::ConnectivityStandIn();
    probe->setOnline(false);
    // Ownership goes to the platform and probe is only borrowed from here on. It must not be used
    // after another fresh, as a World reset replaces the service.
    engine::services::setConnectivity(std::unique_ptr<engine::services::ConnectivityService>(probe));
    auto* offer = makeOffer<SaveMeMenuController>("SaveMe");
    auto* video = offer->gameObject()->findChild("Panel/VideoButton")->getComponent<engine::Button>();
    open(offer);
    // Off from the moment of opening, so nobody can ask for a video before the probe has answered.
    EXPECT_FALSE(video->interactable);
    seconds(1.0f);
    // One opening asks once; the failed probe is not repeated during this second.
    EXPECT_EQ(probe->probes(), 1);
    EXPECT_FALSE(video->interactable);
    offer->buyByCoin();
    EXPECT_EQ(bought, 1);
}

TEST_F(ReviveTest, WithoutAProbePageTheLocalStandInAnswersAndTheButtonComesOn) {
    auto* offer = makeOffer<SaveMeMenuController>("SaveMe");
    auto* video = offer->gameObject()->findChild("Panel/VideoButton")->getComponent<engine::Button>();
    engine::LogCapture log;
    open(offer);
    EXPECT_FALSE(video->interactable) << "off until the probe answers";
    seconds(1.0f);
    EXPECT_TRUE(video->interactable);
    EXPECT_FALSE(log.contains(engine::LogLevel::Warning, "")) << "an empty probe address is the normal set-up";
}

TEST_F(ReviveTest, AVideoThatCannotBeServedReturnsTheOfferToItsCountdown) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"no video loaded yet", [this] { stand->setLoadFails(true); }},
        {"closed before the reward", [this] { stand->setOutcome(AdsStandIn::Outcome::Closed); }},
        {"failed while playing", [this] { stand->setOutcome(AdsStandIn::Outcome::Failed); }},
        {"no advertising wrapper", [] { engine::destroy(ShowAdmob::Instance()->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        auto* offer = makeOffer<SaveMeMenuController2>("SaveMe2");
        if (std::string(c.what) == "no video loaded yet") {
            // The loaded video is spent on an earlier request; the next load fails.
            c.arrange();
            // Nobody waits for this reward, hence the null callbacks. The second that follows
            // covers the 0.5 s video and the failing load after it.
            GlobalFunction::itemVideoRewardAds(nullptr, nullptr);
            seconds(1.0f);
        } else {
            c.arrange();
        }
        // Also gives a destroyed wrapper time to go before the offer opens.
        frames(2);
        open(offer);
        seconds(3.0f);
        offer->buyByAds();
        seconds(1.0f); // the video (if any) plays its 0.5 s and ends unpaid
        // Each of the four causes must end the same way. A request left pending would keep the
        // countdown stopped, and the offer would stay open for good.
        EXPECT_FALSE(offer->requestingAdvert);
        EXPECT_EQ(bought, 0);
        EXPECT_EQ(closed, 0) << "still open";
        EXPECT_FALSE(offer->counter->stop) << "the countdown runs again";
        seconds(7.5f); // 3 s before the request, at most 1 s of video, then 7.5 s: past the 10 s
        EXPECT_EQ(closed, 1) << "the countdown closes the offer as before";
        EXPECT_EQ(bought, 0);
    }
}

TEST_F(ReviveTest, TheVideoButtonComesOnOnlyWhenTheProbeAnswersWithoutError) {
    for (const auto& [status, on] : {std::pair{200, true}, std::pair{404, false}}) {
        SCOPED_TRACE(status);
        fresh();
        testsupport::LocalHttpServer server({{"/probe", {status, "ok"}}});
        nlohmann::json settings = nlohmann::json::parse(kSettings);
        // The new address has to be loaded before open, which starts the probe.
        settings["hosts"]["connectivityProbe"] = server.url("/probe");
        ASSERT_TRUE(engine::ProjectSettings::loadText(settings.dump()));
        auto* offer = makeOffer<SaveMeMenuController>("SaveMe");
        auto* video = offer->gameObject()->findChild("Panel/VideoButton")->getComponent<engine::Button>();
        open(offer);
        EXPECT_FALSE(video->interactable);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The request runs over a real socket and not on the World's time, so the loop sleeps
        // between frames. The 5 s limit ends the wait if no request ever arrives.
        while (!video->interactable && server.hits("/probe") == 0 && std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A hit tells only that the request reached the server, not that its reply is back, so up
        // to 20 more frames follow, at least 100 ms. With status 404 they are all used, as the
        // button stays off.
        for (int i = 0; i < 20 && !video->interactable; ++i) {
            frame(); // the reply reaches the main thread at the start of a frame
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(video->interactable, on);
    }
}

TEST_F(ReviveTest, AVideoRevivesOnceAndStopsTheCountdownMeanwhile) {
    auto* offer = makeOffer<SaveMeMenuController>("SaveMe");
    open(offer);
    frames(2);
    offer->buyByAds();
    offer->buyByAds(); // pressed twice: the wrapper keeps the latest caller only
    EXPECT_TRUE(offer->requestingAdvert);
    // Twice the length of the video, so its reward has arrived by the end.
    seconds(1.0f);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(offer->requestingAdvert);
    EXPECT_EQ(GamePref::getCoin(), GamePref::kFirstRunCoins) << "a video costs no coins";
    // Longer than the whole countdown, so a timer that started again after the video would show up
    // as a close.
    seconds(12.0f);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    // Two presses, but one video and one revive.
    EXPECT_EQ(stand->videosShown(), 1);
}

TEST_F(ReviveTest, AVideoThatReportsAfterTheOfferEndedGrantsNothing) {
    struct Case {
        const char* what;
        bool reopen; // the offer is opened again before the old video reports
    };
    for (const Case& c : {Case{"closed, then the video reports", false}, Case{"closed and reopened", true}}) {
        SCOPED_TRACE(c.what);
        fresh();
        auto* offer = makeOffer<SaveMeMenuController>("SaveMe");
        open(offer);
        frames(2);
        offer->buyByAds();
        // Closed while the 0.5 s video is under way, so its report comes to an offer that has
        // already ended.
        offer->closeMenu();
        EXPECT_EQ(closed, 1);
        if (c.reopen) open(offer);
        // Read after the close and the possible reopening; from here on no further video may start
        // by itself.
        const int videos = stand->videosShown();
        seconds(1.0f);
        EXPECT_EQ(stand->videosShown(), videos);
        EXPECT_EQ(bought, 0);
        EXPECT_EQ(offer->gameObject()->activeSelf(), c.reopen);
        if (c.reopen) {
            EXPECT_FALSE(offer->buyCompleted);
            // With the second before it this passes the 10 s of the new countdown, so the second
            // close is its own and the old request has not held it up.
            seconds(10.0f);
            EXPECT_EQ(closed, 2) << "the reopened offer runs its own countdown out";
            EXPECT_EQ(bought, 0);
        }
    }
}

TEST_F(ReviveTest, DiamondsPayWhenTheBalanceCoversThePriceAndTheSecondOfferClosesLikeTheFirst) {
    struct Case {
        int32_t diamonds;
        bool pays;
    };
    // The price is 10 diamonds: the first case has exactly enough, the second one too few, and the
    // third keeps 15.
    for (const Case& c : {Case{10, true}, Case{9, false}, Case{25, true}}) {
        SCOPED_TRACE(c.diamonds);
        fresh();
        GamePref::addDiamond(c.diamonds - GamePref::getDiamond());
        auto* offer = makeOffer<SaveMeMenuController2>("SaveMe2");
        // Assigned before open, because the offer writes its price into this text when the panel
        // comes up.
        offer->DiamondNumber = price;
        open(offer);
        EXPECT_EQ(price->text, "10") << "the price is shown when the panel is created";
        frames(2);
        offer->buyByDiamond();
        offer->buyByDiamond();
        EXPECT_EQ(bought, c.pays ? 1 : 0);
        EXPECT_EQ(GamePref::getDiamond(), c.pays ? c.diamonds - 10 : c.diamonds);
        offer->closeMenu();
        // A paid offer ignores the close button during its slide-out, while one that was not paid
        // closes at once.
        EXPECT_EQ(closed, c.pays ? 0 : 1);
        if (c.pays) {
            // The slide-out of this offer ends between 0.2 and 0.4 s, sooner than that of the
            // first one.
            seconds(0.2f);
            EXPECT_TRUE(offer->gameObject()->activeSelf());
            seconds(0.2f);
            EXPECT_FALSE(offer->gameObject()->activeSelf());
        }
        // Runs past the countdown, so a late second answer would push the sum over 1.
        seconds(11.0f);
        EXPECT_EQ(bought + closed, 1) << "one answer per opening";
    }
}

TEST_F(ReviveTest, TheSecondOfferRevivesOnceByVideoAndIgnoresALateOne) {
    auto* offer = makeOffer<SaveMeMenuController2>("SaveMe2");
    open(offer);
    frames(2);
    offer->buyByAds();
    seconds(1.0f);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(GamePref::getDiamond(), 0);

    // Reopened at the next death: this time the player closes while the video plays.
    bought = closed = 0;
    seconds(1.0f); // the next video loads
    open(offer);
    frames(2);
    offer->buyByAds();
    offer->closeMenu();
    seconds(1.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    // Called directly, past the advertising wrapper, so the offer itself has to refuse a reward
    // once it has ended and cannot lean on the wrapper to drop the call.
    offer->buyByAdsComplete(); // a stray success listener call
    EXPECT_EQ(bought, 0);
}

} // namespace
