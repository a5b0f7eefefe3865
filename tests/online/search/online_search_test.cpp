// The opponent search of the waiting scene: its request, the bet taken once at the pairing and
// cut to the balance, the settlement paid at most once, and cancelling.
#include "online/f_on_user_pref.h"
#include "online/online_loading_communicate.h"
#include "support/game_setup.h"

#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/services/online_stand_in.h"
#include "platform/services/service_scheduler.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using engine::GameObject;
using engine::PreferenceStore;
using engine::Scenes;
using engine::World;
using nlohmann::json;

namespace {

// Scene names in the order the builder was asked for them. It is shared by the whole file, so
// SetUp and TearDown both clear it; a name left from another test would break the exact
// comparisons.
std::vector<std::string> built;

// Stands in for real scene building: it only notes the name, so a pairing can open a scene without
// any of the game's scene content.
bool buildTestScene(engine::Scene&, const std::string& name) {
    built.push_back(name);
    return true;
}

// A service that answers with what the test says, as often as the test says.
class ScriptedOnline : public engine::services::OnlineStandIn {
public:
    // The request exactly as the search handed it over, kept for the test to read after the first
    // frame.
    json request;
    // How many times one search is answered. It is read when the answer fires, so a test may still
    // change it after the search has started.
    int pairings = 1;
    bool cancelled = false;
    // Answers 0.5 s later through the scheduler and leaves the not-found callback unused. The
    // returned cancel only raises a flag and does not take back the scheduled answer, so after a
    // cancel the pairing still arrives and the game's side has to ignore it.
    engine::services::OnlineCancel findOpponent(const json& r, std::function<void(json)> onPaired,
                                                std::function<void()>) override {
        request = r;
        engine::services::ServiceScheduler::after(this, 0.5, [this, onPaired] {
            for (int k = 0; k < pairings; ++k) onPaired(json{{"name", "Bob"}, {"countryCode", "SE"}, {"hatID", 3}});
        });
        return [this] { cancelled = true; };
    }
    // The scheduled answer holds a bare pointer to this service, so pending answers must be
    // dropped before the object goes.
    ~ScriptedOnline() override { engine::services::ServiceScheduler::cancel(this); }
};

class OnlineSearch : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        PreferenceStore::close();
        engine::ProjectSettings::loadText(
            R"({"secrets": {"balanceCipherKey": "5a3c9e71d40b86f2"}, "services": {"online": {"pairingSeconds": 1}}})");
        engine::services::setOnlineService(nullptr);
        // The list has to hold the scenes a pairing opens: "Countdown" for mode 1 and "Survival"
        // for mode 0.
        Scenes::setBuildList({"Loading", "Select Play Mode", "Countdown", "Survival"});
        Scenes::setBuilder(buildTestScene);
        built.clear();
    }
    void TearDown() override {
        World::get().reset();
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        engine::services::setOnlineService(nullptr);
        built.clear();
    }
    // Adding the component is all it takes to start a search; the request is out after the first
    // stepped frame.
    static OnlineLoadingCommunicate* startSearch() {
        return GameObject::create("OnlineLoadingCommunicate")->addComponent<OnlineLoadingCommunicate>();
    }
    // Steps whole frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so 0.7 s gives 42
    // frames even if the product falls just under 42.
    static void stepSeconds(double s) { World::get().stepFrames(static_cast<int>(s * 60 + 0.5), 1 / 60.f); }
    // The service slot takes ownership. The returned pointer stays good until another service is
    // set, which TearDown does.
    ScriptedOnline* scripted() {
        auto owned = std::make_unique<ScriptedOnline>();
        ScriptedOnline* online = owned.get();
        engine::services::setOnlineService(std::move(owned));
        return online;
    }
};

TEST_F(OnlineSearch, APairingTakesTheBetCutToTheBalanceOnceAndTheSettlementPaysOnce) {
    engine::Random::seed(11);
    GamePref::addCoin(100); // 600 with the first-run coins
    OnlineLoadingCommunicate::mode = 1;
    OnlineLoadingCommunicate::betCoin = 1000;
    // A Ref turns false once its object is destroyed, which lets the test ask about the search
    // after the pairing.
    engine::Ref<OnlineLoadingCommunicate> search = startSearch();
    stepSeconds(0.5);
    EXPECT_EQ(GamePref::getCoin(), 600) << "nothing is taken while searching";
    EXPECT_TRUE(search->searching());
    // 1.2 s in all, past the 1 s pairing time.
    stepSeconds(0.7);
    ASSERT_TRUE(OnlineLoadingCommunicate::pairedInformation);
    EXPECT_FALSE(OnlineLoadingCommunicate::pairedInformation->name.empty());
    // The bet of 1000 is more than the 600 held, so 600 is taken and betCoin is lowered to match.
    // The settlement then counts from 600, not from the 1000 asked for.
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_EQ(OnlineLoadingCommunicate::betCoin, 600);
    EXPECT_EQ(built, (std::vector<std::string>{"Countdown"}));
    EXPECT_FALSE(search) << "the search object goes at the pairing";

    OnlineLoadingCommunicate::rewardCoin();
    EXPECT_EQ(GamePref::getCoin(), 1140); // floor(1200 x 0.95)
    // The reward has closed the match, so neither a refund nor a second reward may add to the
    // 1140.
    OnlineLoadingCommunicate::refundCoin();
    OnlineLoadingCommunicate::rewardCoin();
    EXPECT_EQ(GamePref::getCoin(), 1140) << "settled once";

    // The next search starts a new match: its survival pairing takes the bet again.
    OnlineLoadingCommunicate::mode = 0;
    // The bet is set again because the first pairing cut it to 600. This time 1140 covers it,
    // which leaves 140.
    OnlineLoadingCommunicate::betCoin = 1000;
    // No flag is reset by hand here: starting a search must itself clear the settled state, or the
    // refund below would pay nothing.
    startSearch();
    stepSeconds(1.2);
    EXPECT_EQ(built.back(), "Survival");
    EXPECT_EQ(GamePref::getCoin(), 140);
    OnlineLoadingCommunicate::refundCoin();
    EXPECT_EQ(GamePref::getCoin(), 140 + 950);
}

TEST_F(OnlineSearch, TheSettlementIsTwiceTheBetOrTheBetLessFiveInTheHundredRoundedDown) {
    struct Case {
        long long bet, reward, refund;
    };
    // The cut is taken from the doubled bet and rounded once. For 7 the reward is 14 x 0.95 =
    // 13.3, so 13, while the refund is 6.65, so 6; doubling the refund would give 12. A bet of 1
    // refunds nothing.
    for (const Case& c : {Case{1000, 1900, 950}, Case{5000, 9500, 4750}, Case{1, 1, 0}, Case{7, 13, 6}}) {
        SCOPED_TRACE(c.bet);
        EXPECT_EQ(OnlineLoadingCommunicate::taxedCoin(c.bet), c.refund);
        for (bool reward : {true, false}) {
            OnlineLoadingCommunicate::betCoin = c.bet;
            // A settlement needs a taken bet and no earlier payment, so both flags are set afresh
            // for each round.
            OnlineLoadingCommunicate::betTaken = true;
            OnlineLoadingCommunicate::rewarded = false;
            // The balance grows from round to round, so only the difference is compared.
            const auto before = GamePref::getCoin();
            reward ? OnlineLoadingCommunicate::rewardCoin() : OnlineLoadingCommunicate::refundCoin();
            EXPECT_EQ(GamePref::getCoin() - before, reward ? c.reward : c.refund);
        }
    }
}

TEST_F(OnlineSearch, TheRequestCarriesTheKindBetWinRateAndStreak) {
    struct Case {
        int cdWin, cdLose, svWin, svLose, rate;
    };
    ScriptedOnline* online = scripted();
    // The rate is the wins of both modes over all won and lost matches, in percent. No matches
    // gives 0, 2 of 3 gives 67, and 1 of 8 is 12.5, which becomes 12.
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{2, 1, 0, 0, 67}, Case{1, 3, 0, 4, 12}, Case{1, 0, 0, 1, 50}}) {
        SCOPED_TRACE(c.rate);
        FOnUserPref::CountdownScore::setWin(c.cdWin);
        FOnUserPref::CountdownScore::setLose(c.cdLose);
        FOnUserPref::SurvivalScore::setWin(c.svWin);
        FOnUserPref::SurvivalScore::setLose(c.svLose);
        FOnUserPref::CountdownScore::setDraw(5); // draws do not count
        EXPECT_EQ(OnlineLoadingCommunicate::requestWinRate(), c.rate);
    }
    // The scores of the last case are still stored, which is why the request below carries a win
    // rate of 50.
    FOnUserPref::setMultiWin(3);
    OnlineLoadingCommunicate::mode = 1;
    OnlineLoadingCommunicate::betCoin = 5000;
    startSearch();
    World::get().stepFrames(1);
    EXPECT_EQ(online->request["matchType"], 1);
    EXPECT_EQ(online->request["coins"], 5000);
    EXPECT_EQ(online->request["winrate"], 50);
    EXPECT_EQ(online->request["winstreak"], 3);
    ASSERT_TRUE(OnlineLoadingCommunicate::playerInfo);
    // The full bet goes out with the request although the player holds fewer coins; it is cut only
    // at the pairing.
    EXPECT_EQ(OnlineLoadingCommunicate::playerInfo->coins, 5000);
}

TEST_F(OnlineSearch, AServiceThatAnswersTwiceTakesTheBetOnce) {
    ScriptedOnline* online = scripted();
    online->pairings = 2;
    OnlineLoadingCommunicate::betCoin = 300;
    startSearch();
    // Just past the scripted answer at 0.5 s, when both pairings arrive one after the other. A
    // second taking would show in the balance, 500 - 300 = 200, or as a second scene.
    stepSeconds(0.6);
    EXPECT_EQ(GamePref::getCoin(), 200);
    EXPECT_EQ(built, (std::vector<std::string>{"Survival"}));
    EXPECT_EQ(OnlineLoadingCommunicate::pairedInformation->name, "Bob");
}

TEST_F(OnlineSearch, ACancelStopsTheSearchOnceAndTheObjectGoesTenSecondsLater) {
    ScriptedOnline* online = scripted();
    OnlineLoadingCommunicate::betCoin = 300;
    engine::Ref<OnlineLoadingCommunicate> search = startSearch();
    World::get().stepFrames(1);
    search->cancelFind();
    EXPECT_TRUE(online->cancelled);
    // Lowered again so that a second call to the service's cancel would show.
    online->cancelled = false;
    search->cancelFind();
    EXPECT_FALSE(online->cancelled) << "a second cancel does nothing";
    EXPECT_FALSE(search->searching());
    // The scripted answer still fires at 0.5 s in this stretch, so the untouched balance shows
    // that a late pairing is ignored.
    stepSeconds(5);
    EXPECT_TRUE(search) << "not destroyed at once";
    EXPECT_EQ(GamePref::getCoin(), 500);
    // 10.2 s since the cancel, just past the ten seconds the object is kept.
    stepSeconds(5.2);
    EXPECT_FALSE(search);
    EXPECT_TRUE(built.empty()) << "a cancelled search opens nothing";

    // Nothing was taken, so a settlement the service may still send pays nothing.
    engine::LogCapture log;
    OnlineLoadingCommunicate::rewardCoin();
    EXPECT_EQ(GamePref::getCoin(), 500);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "without a bet"));
}

TEST_F(OnlineSearch, ANewSearchCancelsAndReplacesTheEarlierOne) {
    ScriptedOnline* online = scripted();
    engine::Ref<OnlineLoadingCommunicate> first = startSearch();
    World::get().stepFrames(1);
    // The second search cancels the first through the service. Unlike a search cancelled by
    // cancelFind, the replaced object is gone one frame later, and the static i points to the new
    // one.
    engine::Ref<OnlineLoadingCommunicate> second = startSearch();
    World::get().stepFrames(1);
    EXPECT_TRUE(online->cancelled);
    EXPECT_FALSE(first);
    EXPECT_EQ(OnlineLoadingCommunicate::i.get(), second.get());
}

} // namespace
