// The end panel of the endless game: score, best and coins shown, the daily 200-coin bonus once
// per local calendar day (on a fixed clock), the new best celebrated only when really beaten
// and the best stored only then, and the picked-up coins doubled once for a rewarded video.
#include "support/game_state.h"

#include "foundation/ads/show_admob.h"
#include "foundation/services/google_play_service_manager.h"
#include "modes/first_play_button_controller.h"
#include "modes/first_play_pref.h"
#include "modes/game_over_menu_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Clock;
using engine::GameObject;
using engine::Text;
using engine::Vec2;
using engine::World;
using engine::services::AdsStandIn;
using engine::services::AnalyticsService;

namespace {

// Opens the end panel with chosen scores, bests and picked-up coins, then compares the labels, the
// wallet, the stored preferences and the reported scores with what the case allows. GameOverTest
// builds the panel from bare objects, puts its own ad and game services in after a World reset and
// fixes the clock, so the test decides which day it is. A panel test sets the stored values first,
// then calls makePanel and setValue and steps some frames before it looks. The wallet and the
// stored day survive fresh, so the order of the cases matters wherever the bonus is involved.
constexpr const char* kSettings = R"({
  "secrets": {"balanceCipherKey": "5a5f2900260a369b"},
  "services": {"ads": {"appId": "app", "interstitialUnit": "inter", "rewardedVideoUnit": "video",
                       "loadSeconds": 0.1, "videoSeconds": 0.5},
               "gameServices": {"leaderboardId": "best-board"}}
})";

/// Keeps every score report.
class RecordingGameServices : public engine::services::GameServices {
public:
    // One reportScore call. The defaulted comparison lets a test compare the whole list at once,
    // so an extra, missing or wrong report fails alike.
    struct Report {
        long long score;
        std::string board;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    void initialize() override {}
    // Answers inside the call, so a player counts as signed in without a frame having to pass.
    void authenticate(std::function<void(bool)> onDone) override { onDone(true); }
    bool isAuthenticated() const override { return true; }
    // Keeps the call before answering it, and accepts an empty callback from callers that do not
    // wait for the outcome.
    void reportScore(long long score, const std::string& board, std::function<void(bool)> onDone) override {
        reports.push_back({score, board});
        if (onDone) onDone(true);
    }
    void reportProgress(const std::string&, double, std::function<void(bool)>) override {}
    void showLeaderboardUI() override {}
    void showAchievementsUI() override {}
};

class GameOverTest : public testing::Test {
protected:
    void SetUp() override {
        // The clips are added once for the whole run, not once per test. Each holds a second of
        // constant sound (8000 samples at 8000 per second), so it is still playing after the two
        // frames that the best-score test steps.
        static bool soundsAdded = false;
        testsupport::installGameOnce();
        if (!soundsAdded) {
            for (const char* name : {"win", "thua"})
                engine::Resources::add<engine::AudioClip>(
                    name, engine::AudioClip::fromSamples(name, 8000, 1, std::vector<float>(8000, 0.1f)));
            soundsAdded = true;
        }
        game.begin("vc-gameover", kSettings);
        // A fatal failure inside begin only returns from begin, so setup has to stop here itself
        // instead of going on without a game.
        if (HasFatalFailure()) return;
        Clock::setFixedNow(Clock::ticksFromDate(2025, 3, 14, 20, 0));
        fresh();
    }
    /// An empty scene with our ads and game-services stand-ins: a World reset puts the
    /// platform's own back, so ours go in after each.
    void fresh() {
        World::get().reset();
        // Events left from an earlier case would be counted again by postScoreEvents.
        engine::services::analytics().clearSentEvents();
        stand = testsupport::GameState::useAdsStandIn();
        auto games = std::make_unique<RecordingGameServices>();
        // Taken before the move, which leaves games empty.
        gameServices = games.get();
        engine::services::setGameServices(std::move(games));
    }
    void TearDown() override {
        game.end();
        engine::services::analytics().clearSentEvents();
        // The fixed time is set for the whole process and would otherwise still hold in the tests
        // that follow.
        Clock::useRealClock();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().step(1.0f / 60.0f);
    }
    static GameObject* rectChild(const char* name, GameObject* parent, Vec2 at = {0, 0}) {
        GameObject* go = GameObject::create(name, parent, true);
        go->rectTransform()->setAnchoredPosition(at);
        return go;
    }
    /// The end panel as the scene authors it, inactive during the game.
    GameOverMenuController* makePanel() {
        GameObject* root = GameObject::create("GameOverMenu", true);
        // These start positions are the ones the bonus test expects while the double-coins button
        // stays; only the closed-up layout may move them.
        GameObject* title = rectChild("Title", root, {0, 150});
        GameObject* param = rectChild("Param", root, {0, 60});
        // The inner call makes the row and the outer one its child, which gives Param/Score/Value
        // and Param/Best/Value; the coin row calls its text Label instead.
        for (const char* row : {"Score", "Best"}) rectChild("Value", rectChild(row, param))->addComponent<Text>();
        rectChild("Label", rectChild("Coin", param))->addComponent<Text>();
        GameObject* x2 = rectChild("X2", root, {0, -80});
        GameObject* buttons = rectChild("Buttons", root, {0, -260});
        rectChild("Firework", root)->setActive(false);
        // Inactive before the controller is added, so its four transforms can be assigned before
        // it runs. The panel comes on through setValue.
        root->setActive(false);
        auto* panel = root->addComponent<GameOverMenuController>();
        panel->TitleTransform = title->rectTransform();
        panel->ParamTranform = param->rectTransform();
        panel->X2Tranform = x2->rectTransform();
        panel->ButtonsTransform = buttons->rectTransform();
        return panel;
    }
    static std::string text(GameOverMenuController* panel, const char* path) {
        return panel->gameObject()->findChild(path)->getComponent<Text>()->text;
    }
    static bool x2Shown(GameOverMenuController* panel) { return panel->X2Tranform->gameObject()->activeSelf(); }
    // Counts the events that carry exactly this score. get_if gives null for a value of another
    // type, so such events are passed over instead of throwing.
    static int postScoreEvents(long long score) {
        int n = 0;
        for (const auto& e : engine::services::analytics().sentEvents()) {
            const long long* v = std::get_if<long long>(&e.value);
            if (e.name == AnalyticsService::EventPostScore && e.parameterName == "High_score" && v && *v == score) ++n;
        }
        return n;
    }

    testsupport::GameState game;
    AdsStandIn* stand = nullptr;
    // Owned by the platform once setGameServices has taken it; the next World reset replaces the
    // service, so the pointer is good only until then and fresh renews it.
    RecordingGameServices* gameServices = nullptr;
};

TEST_F(GameOverTest, TheDailyBonusIsPaidOnTheFirstGameOverOfEachLocalDay) {
    // One game over at a local time. The label shows pick-ups plus bonus (30 + 200 = 230), but the
    // wallet gains only the bonus here, because setValue does not add the pick-ups again.
    struct Game {
        int day, hour, minute; // of March 2025
        int pickedUp;
        const char* coinText;
        int64_t bonus;
        bool x2; // the double-coins button stays
    };
    // The rows must stay in calendar order, as each one finds the day stored by those before it.
    // From 23:59 on the 14th to 00:01 on the 15th only two minutes pass, yet the bonus is due
    // again, so the date decides and not the time elapsed.
    const std::vector<Game> games = {
        {14, 20, 0, 30, "230", 200, true}, {14, 23, 59, 5, "5", 0, true}, // the same day: no bonus
        {15, 0, 1, 0, "200", 200, false},                                 // past midnight: paid again
        {15, 12, 0, 0, "0", 0, false}, // nothing picked up, bonus taken: the closed-up layout
        {17, 9, 30, 12, "212", 200, true},
    };
    for (const Game& g : games) {
        SCOPED_TRACE(std::to_string(g.day) + " " + std::to_string(g.hour) + ":" + std::to_string(g.minute));
        fresh();
        Clock::setFixedNow(Clock::ticksFromDate(2025, 3, g.day, g.hour, g.minute));
        // Read anew in each round, because earlier rows have already raised the balance.
        const int64_t before = GamePref::getCoin();
        GameOverMenuController* panel = makePanel();
        panel->setValue(4, 9, g.pickedUp);
        frames(2);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_EQ(text(panel, "Param/Score/Value"), "4");
        EXPECT_EQ(text(panel, "Param/Best/Value"), "9");
        EXPECT_EQ(text(panel, "Param/Coin/Label"), g.coinText);
        EXPECT_EQ(GamePref::getCoin() - before, g.bonus);
        EXPECT_FLOAT_EQ(panel->FirstPlayCoin, static_cast<float>(g.bonus));
        // Holds for the rows without a bonus too: the day stored by the earlier game is the same
        // text.
        EXPECT_EQ(engine::PreferenceStore::getString("Firstplay"), Clock::todayText());
        EXPECT_EQ(x2Shown(panel), g.x2);
        const Vec2 title = panel->TitleTransform->anchoredPosition();
        const Vec2 buttons = panel->ButtonsTransform->anchoredPosition();
        // The layout follows the pick-ups and not the bonus: at 00:01 on the 15th 200 coins are
        // paid, yet nothing can be doubled and the panel closes up.
        EXPECT_EQ(title, g.x2 ? Vec2(0, 150) : GameOverMenuController::kTitleClosedUp);
        EXPECT_EQ(panel->ParamTranform->anchoredPosition(),
                  g.x2 ? Vec2(0, 60) : GameOverMenuController::kParamClosedUp);
        EXPECT_EQ(buttons, g.x2 ? Vec2(0, -260) : GameOverMenuController::kButtonsClosedUp);
    }
    EXPECT_EQ(Clock::todayText(), "17/03/2025");
}

TEST_F(GameOverTest, TheBonusLabelAnnouncesTheBonusOnlyWhileItIsStillToBeHadToday) {
    // The unpaid round has to come first, since fresh does not take back the day that
    // setTodayRewarded stores.
    for (bool paidToday : {false, true}) {
        SCOPED_TRACE(paidToday);
        fresh();
        if (paidToday) FirstPlayPref::setTodayRewarded();
        GameObject* go = GameObject::create("Bonus", true);
        auto* label = go->addComponent<FirstPlayButtonController>();
        label->CoinText = go->addComponent<Text>();
        // Turns empty when the object is destroyed, which the raw pointer cannot show; go is used
        // again below only if the label survived.
        engine::Ref<GameObject> ref(go);
        frames(2);
        EXPECT_EQ(static_cast<bool>(ref), !paidToday);
        if (!paidToday) {
            EXPECT_EQ(go->getComponent<Text>()->text, "+200");
        }
    }
}

TEST_F(GameOverTest, TheEndPanelThatPaysTheBonusShowsItsLabelAndALaterOneDoesNot) {
    // The label sits on the panel, which pays the bonus (and stores the day) just before it shows.
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        // The second game follows without a fresh scene, like another game on the same day, and
        // finds the day already stored by the first panel.
        if (game == 1) fresh();
        GameOverMenuController* panel = makePanel();
        GameObject* badge = rectChild("FirstPlayBonus", panel->gameObject());
        auto* label = badge->addComponent<FirstPlayButtonController>();
        label->CoinText = badge->addComponent<Text>();
        engine::Ref<GameObject> ref(badge);
        // The day is stored in here, before the label has had a frame. A label that looked only at
        // the stored day would vanish from the very panel that pays, and game 1 would fail.
        panel->setValue(3, 10, 20);
        frames(2);
        EXPECT_EQ(static_cast<bool>(ref), game == 1) << "only the day's first game announces its bonus";
        if (game == 1) {
            EXPECT_EQ(badge->getComponent<Text>()->text, "+200");
        }
        engine::destroy(panel->gameObject());
        frames(1);
    }
}

TEST_F(GameOverTest, ANewBestIsCelebratedReportedAndStoredOnlyWhenReallyBeaten) {
    struct Case {
        int score, best;
        bool newBest;
        bool manager; // a game-services manager exists
    };
    // Only a strictly higher score is a new best: 12 against 10 and 1 against 0 are, 10 against 10
    // and 0 against 0 are not.
    const std::vector<Case> cases = {
        {12, 10, true, true}, {10, 10, false, true}, {3, 10, false, true},
        {1, 0, true, true},   {0, 0, false, true},   {7, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " against " + std::to_string(c.best));
        fresh();
        // Without this the 12 stored by the first case would survive into the second, which
        // expects a stored best of 10.
        engine::PreferenceStore::deleteAll();
        if (c.manager) GameObject::create("GameServices")->addComponent<GooglePlayServiceManager>();
        GamePref::updateScore(c.best);
        // The game stores the score at its end; the panel gets the best read when it began.
        GamePref::updateScore(c.score);
        // Read before the panel exists, to tell a key written by the game from one written by the
        // panel. For 0 against 0 neither update writes, so the key must still be absent at the
        // end.
        const bool storedBefore = engine::PreferenceStore::hasKey(GamePref::scoreKey);
        GameOverMenuController* panel = makePanel();
        panel->setValue(c.score, c.best, 0);
        frames(2);

        EXPECT_EQ(GamePref::getScore(), std::max(c.score, c.best));
        EXPECT_EQ(storedBefore, c.score > 0 || c.best > 0) << "a best of 0 not beaten is never written";
        EXPECT_EQ(engine::PreferenceStore::hasKey(GamePref::scoreKey), storedBefore) << "the panel writes no best";
        EXPECT_EQ(text(panel, "Param/Best/Value"), std::to_string(std::max(c.score, c.best)));
        EXPECT_EQ(panel->gameObject()->findChild("Firework")->activeSelf(), c.newBest);
        ASSERT_TRUE(panel->audioSource);
        EXPECT_EQ(panel->audioSource->clip().get(), (c.newBest ? panel->win : panel->lose).get());
        EXPECT_TRUE(panel->audioSource->isPlaying());
        using Reports = std::vector<RecordingGameServices::Report>;
        // The manager carries the report to the board, so 7 against 5 without one reports nothing
        // there, yet it is still celebrated and still sends its analytics event.
        EXPECT_EQ(gameServices->reports, (c.newBest && c.manager ? Reports{{c.score, "best-board"}} : Reports{}));
        EXPECT_EQ(postScoreEvents(c.score), c.newBest ? 1 : 0);
    }
}

TEST_F(GameOverTest, TheDoubleCoinsVideoDoublesThePickedUpCoinsOnceAndOnlyWhenRewarded) {
    ShowAdmob* wrapper = GameObject::create("Ads")->addComponent<ShowAdmob>();
    // Thirty frames are half a second, enough for the 0.1 s load time in the settings.
    frames(30);
    ASSERT_TRUE(stand->isRewardedVideoLoaded());
    GamePref::addCoin(40); // the game's pick-ups reach the wallet as they are taken
    GameOverMenuController* panel = makePanel();
    panel->setValue(3, 8, 40);
    // Taken after setValue, so the 200 bonus is already inside and the checks below measure the
    // video alone.
    const int64_t afterBonus = GamePref::getCoin();
    EXPECT_EQ(text(panel, "Param/Coin/Label"), "240");

    // A video closed early grants nothing and the button stays.
    stand->setOutcome(AdsStandIn::Outcome::Closed);
    panel->DuplicateCoin();
    // Covers the 0.5 s video and also the loading of the next one, which the second request needs.
    World::get().stepSeconds(1.5f);
    EXPECT_EQ(GamePref::getCoin(), afterBonus);
    EXPECT_TRUE(x2Shown(panel));
    // The amount stays due, so the same panel can ask for another video.
    EXPECT_EQ(panel->rewardedCoin, 40);

    stand->setOutcome(AdsStandIn::Outcome::Rewarded);
    ASSERT_TRUE(stand->isRewardedVideoLoaded());
    panel->DuplicateCoin();
    World::get().stepSeconds(1.5f);
    // The video adds the 40 pick-ups and not the bonus, so the label goes from 240 to 280;
    // rewardedCoin falls to 0, which leaves nothing due for a further video.
    EXPECT_EQ(GamePref::getCoin(), afterBonus + 40);
    EXPECT_EQ(text(panel, "Param/Coin/Label"), "280");
    EXPECT_EQ(panel->rewardedCoin, 0);
    EXPECT_FALSE(x2Shown(panel));
    EXPECT_EQ(panel->TitleTransform->anchoredPosition(), GameOverMenuController::kTitleClosedUp);

    // Another rewarded video (a stale binding) finds nothing left to double.
    panel->DuplicateCoin();
    World::get().stepSeconds(1.5f);
    EXPECT_EQ(GamePref::getCoin(), afterBonus + 40);
    EXPECT_EQ(text(panel, "Param/Coin/Label"), "280");
    (void)wrapper;
}

} // namespace
