// The match scenes' components: the guard, the intro and its one match start, the score display
// with names, avatars and flags, the health bars, and the service side's course of a match with
// its settlement and statistics.
#include "online/countdown_score_view_controller.h"
#include "online/f_on_user_pref.h"
#include "online/load_initialized_value.h"
#include "online/online_loading_communicate.h"
#include "online/online_match_controller.h"
#include "online/score_view_effect_controller.h"
#include "online/score_view_health_controller.h"
#include "online/start_match_controller.h"
#include "support/game_setup.h"

#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/services/online_stand_in.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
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

std::vector<std::string> built;

// Reports success without creating any objects, so a scene load shows up only as its name in the
// list.
bool buildTestScene(engine::Scene&, const std::string& name) {
    built.push_back(name);
    return true;
}

class OnlineMatch : public testing::Test {
protected:
    // The world is reset before the canvas is made, since the canvas lives in that world and a
    // later reset would take it away.
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        PreferenceStore::close();
        engine::ProjectSettings::loadText(R"({"secrets": {"balanceCipherKey": "5a3c9e71d40b86f2"}})");
        // TearDown leaves a service that a test installed in place, so each test starts by
        // clearing it here.
        engine::services::setOnlineService(nullptr);
        Scenes::setBuildList({"Select Play Mode", "Countdown", "Survival"});
        Scenes::setBuilder(buildTestScene);
        built.clear();
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        World::get().reset();
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        built.clear();
    }
    // Writes the pairing straight into the static field that a finished search would fill. It has
    // to run before the first frame of the components that read it.
    static void pair(const std::string& name, const std::string& country = "SE", int hat = 3) {
        FOnFindCompetitor::PairedInformation p;
        p.name = name;
        p.countryCode = country;
        p.hatID = hat;
        OnlineLoadingCommunicate::pairedInformation = p;
    }
    // Creates an object under the given parent, or under the canvas when there is none, and
    // returns its new component. Callers set the component's references after this returns and
    // before they step a frame, so those are in place when the component first runs.
    template <class T>
    T* make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::create(name);
        go->setParent(parent ? parent : canvas, false);
        return go->addComponent<T>();
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 1.05 s gives 63 frames of
    // 1/60 s, even if the product lands slightly below 63.
    static void stepRealSeconds(double s) { World::get().stepFrames(static_cast<int>(s * 60 + 0.5), 1 / 60.f); }
    GameObject* canvas = nullptr;
};

TEST_F(OnlineMatch, WithoutAPairingTheGuardLeavesAndTheIntroReadsNothing) {
    auto* intro = make<StartMatchController>("Intro");
    intro->text = make<engine::Text>("Text", intro->gameObject());
    int starts = 0;
    intro->onStartCompleted.add([&] { ++starts; });
    make<LoadInitializedValue>("Guard");
    World::get().stepFrames(2);
    // Comparing the whole list also fails the test if the guard asks for its scene twice or
    // another scene gets built.
    EXPECT_EQ(built, (std::vector<std::string>{"Select Play Mode"}));
}

TEST_F(OnlineMatch, TheIntroNamesBothPlayersAndAHostileNameShowsAsTyped) {
    struct Case {
        const char *player, *opponent, *text;
        bool rich;
    };
    // A name that contains a tag switches rich text off for the whole label, and the size tag
    // around "vs" is then left out because it would show as typed. The last case stays rich: "a <
    // b > c" has angle brackets but no tag in it.
    for (const Case& c : {Case{"Ann", "Bob", "Ann <size=42>vs</size> Bob", true},
                          Case{"Ann", "<color=#FF0000>Eve</color>", "Ann vs <color=#FF0000>Eve</color>", false},
                          Case{"<b>Me</b>", "Bob", "<b>Me</b> vs Bob", false},
                          Case{"Ann", "a < b > c", "Ann <size=42>vs</size> a < b > c", true}}) {
        SCOPED_TRACE(c.opponent);
        // A new label for each case keeps the richText value of one case from carrying over into
        // the next.
        engine::Text label;
        StartMatchController::showIntro(label, c.player, c.opponent);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.richText, c.rich);
    }

    // In the scene: the stored name against the paired one; the display shows names as plain text.
    PreferenceStore::setString("OnlineUsername", "Ann");
    // This goes through the stored name and the static pairing instead of passing both names
    // directly, so it also covers where the components fetch them from.
    pair("<size=200>Eve</size>");
    auto* intro = make<StartMatchController>("Intro");
    intro->text = make<engine::Text>("Text", intro->gameObject());
    auto* view = make<CountdownScoreViewController>("View");
    view->competitorName = make<engine::Text>("Name", view->gameObject());
    World::get().stepFrames(1);
    EXPECT_EQ(intro->text->text, "Ann vs <size=200>Eve</size>");
    EXPECT_FALSE(intro->text->richText);
    EXPECT_EQ(view->competitorName->text, "<size=200>Eve</size>");
    // The display keeps the name in a label of its own, so that label needs rich text off as well;
    // otherwise the size tag would take effect there.
    EXPECT_FALSE(view->competitorName->richText);
}

// Four things can start the match: the timer, startGame, fullyHide and disabling the intro. Each
// part below uses a new intro with its own counter, so starts from an earlier intro do not mix in.
TEST_F(OnlineMatch, TheMatchStartFiresOnceWhicheverWayComesFirst) {
    pair("Bob");
    struct Setup {
        StartMatchController* intro;
        int starts = 0;
    };
    // The counter sits on the heap because the callback keeps its address, which must stay the
    // same after the lambda returns. The caller has to hold the result for as long as the intro
    // can still fire.
    auto makeIntro = [&] {
        auto s = std::make_unique<Setup>();
        s->intro = make<StartMatchController>("Intro");
        s->intro->onStartCompleted.add([p = s.get()] { ++p->starts; });
        return s;
    };
    // The timer: 4 s of real time, also while the game is paused, and only once.
    auto timed = makeIntro();
    // With the time scale at zero, game time stands still, so only a timer that counts real time
    // can reach its end.
    engine::Time::setTimeScale(0.0f);
    // This is 234 frames, just short of the 4 s; the 12 frames after it bring the total to 4.1 s,
    // so the start must fall between the two checks.
    stepRealSeconds(3.9);
    EXPECT_EQ(timed->starts, 0);
    stepRealSeconds(0.2);
    EXPECT_EQ(timed->starts, 1);
    stepRealSeconds(5);
    EXPECT_EQ(timed->starts, 1);
    // The time scale is global and would slow the later parts and tests if it stayed at zero.
    engine::Time::setTimeScale(1.0f);

    // startGame, then fullyHide: one start, the intro stays.
    auto played = makeIntro();
    World::get().stepFrames(1);
    played->intro->startGame();
    // The start is already spent by startGame, so this call neither fires again nor deactivates
    // the intro.
    played->intro->fullyHide();
    EXPECT_EQ(played->starts, 1);
    EXPECT_TRUE(played->intro->gameObject()->activeSelf());
    // fullyHide alone starts the match and hides the intro; disabling later adds nothing.
    auto hidden = makeIntro();
    World::get().stepFrames(1);
    hidden->intro->fullyHide();
    EXPECT_EQ(hidden->starts, 1);
    EXPECT_FALSE(hidden->intro->gameObject()->activeSelf());
    // Disabling the intro starts the match...
    auto disabled = makeIntro();
    World::get().stepFrames(1);
    // Whoever switches the intro off from outside still gets a running match, because the disable
    // itself counts as a start if none has happened yet.
    disabled->intro->gameObject()->setActive(false);
    EXPECT_EQ(disabled->starts, 1);
    // ...but the scene ending does not.
    auto leaving = makeIntro();
    World::get().stepFrames(1);
    // Loading another scene takes the intro down too, and that must not be mistaken for a disable
    // during play, or a match would start in a scene that is on its way out.
    Scenes::load("Survival");
    World::get().stepFrames(1);
    EXPECT_EQ(leaving->starts, 0);
}

// The bar takes a fraction from 0 to 1. An empty bar fills up again after refillDelay seconds,
// which is how a new life is shown, and a negative delay turns the refill off.
TEST_F(OnlineMatch, AHealthBarFlashesOnADropAndAnEmptyBarRefillsAfterItsDelay) {
    auto* bar = make<ScoreViewHealthController>("Health");
    bar->topImage = make<engine::Image>("Top", bar->gameObject());
    struct Case {
        float refillDelay;
        float set, after1s;
    };
    // After 1.05 s, a drop to 0.4 stays, 0 with a delay of 1 is back at 1, and 0 with a delay of
    // -1 stays empty. A value of 2 is held at 1, and NaN ends as a full bar instead of reaching
    // fillAmount.
    for (const Case& c : {Case{1, 0.4f, 0.4f}, Case{1, 0, 1}, Case{-1, 0, 0}, Case{0.5f, 2.0f, 1}, Case{1, NAN, 1}}) {
        SCOPED_TRACE(c.set);
        bar->refillDelay = c.refillDelay;
        // Filling the bar first makes each lower value a real drop and removes what the previous
        // case left behind.
        bar->topImage->fillAmount = 1;
        bar->setHealth(c.set);
        stepRealSeconds(1.05);
        EXPECT_FLOAT_EQ(bar->topImage->fillAmount, c.after1s);
    }
    // Another health before the refill drops it.
    bar->refillDelay = 1;
    bar->setHealth(0);
    stepRealSeconds(0.5);
    // The refill set off by the 0 was due at 1 s. The new value comes at 0.5 s and the check at
    // 1.5 s, so a refill still pending would have put the bar at 1.
    bar->setHealth(0.3f);
    stepRealSeconds(1);
    EXPECT_FLOAT_EQ(bar->topImage->fillAmount, 0.3f);
}

TEST_F(OnlineMatch, TheDisplayPlacesAvatarsAndFlagsAndReadsScores) {
    // Both country codes are given in small letters, while the flags are named in capitals, so the
    // lookup has to ignore case.
    PreferenceStore::setString("CountryID", "jp");
    pair("Bob", "se", 99); // a character index the table does not have
    auto* view = make<CountdownScoreViewController>("View");
    view->PlayerOnlineAvatar = make<engine::RectTransform>("Mine", view->gameObject());
    view->CompetitorOnlineAvatar = make<engine::RectTransform>("Theirs", view->gameObject());
    view->playerFlag = make<engine::Image>("MyFlag", view->gameObject());
    view->competitorFlag = make<engine::Image>("TheirFlag", view->gameObject());
    view->playerScore = make<engine::Text>("MyScore", view->gameObject());
    // The player information is optional and has to hold a value before its hatid can be set.
    OnlineLoadingCommunicate::playerInfo = FOnFindCompetitor::FindCompetitorInformation{};
    OnlineLoadingCommunicate::playerInfo->hatid = 4;
    // The capture starts before the first frame because the warning about the character index is
    // logged while the display sets itself up.
    engine::LogCapture log;
    World::get().stepFrames(1);
    ASSERT_EQ(view->PlayerOnlineAvatar->gameObject()->childCount(), 1);
    EXPECT_EQ(view->PlayerOnlineAvatar->gameObject()->child(0)->name(), "Online Avatar 4(Clone)");
    ASSERT_EQ(view->CompetitorOnlineAvatar->gameObject()->childCount(), 1);
    // Index 99 falls back to avatar 0, so the opponent still gets a figure, and the warning is the
    // only trace of the bad index.
    EXPECT_EQ(view->CompetitorOnlineAvatar->gameObject()->child(0)->name(), "Online Avatar 0(Clone)");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "outside the character table"));
    ASSERT_TRUE(view->playerFlag->sprite);
    EXPECT_EQ(view->playerFlag->sprite->name(), "JP");
    ASSERT_TRUE(view->competitorFlag->sprite);
    EXPECT_EQ(view->competitorFlag->sprite->name(), "SE");

    // The score is read back from the label's text, so the label itself holds the value. The whole
    // text must be a number: "7x" reads as 0, not 7.
    for (auto [shown, read] : std::vector<std::pair<std::string, int>>{{"12", 12}, {"abc", 0}, {"", 0}, {"7x", 0}}) {
        view->playerScore->text = shown;
        EXPECT_EQ(view->getPlayerScore(), read) << shown;
    }
    view->setPlayerScore(42);
    EXPECT_EQ(view->playerScore->text, "42");

    // A code the table lacks keeps the authored image.
    World::get().reset();
    // The reset destroyed the old canvas, and make() would otherwise use a pointer to an object
    // that is gone.
    canvas = testsupport::makeReferenceCanvas();
    pair("Bob", "XK");
    auto* other = make<CountdownScoreViewController>("View");
    other->competitorFlag = make<engine::Image>("TheirFlag", other->gameObject());
    World::get().stepFrames(1);
    EXPECT_FALSE(other->competitorFlag->sprite);
}

TEST_F(OnlineMatch, TheCourseOfAMatchIsCheckedAndItsEndSettlesAndCountsOnce) {
    pair("Bob");
    // The settlement depends on these static values: a bet of 200 that was already taken, and a
    // rewarded flag that is still down. The flag is what limits a match to one payout.
    OnlineLoadingCommunicate::mode = 1;
    OnlineLoadingCommunicate::betCoin = 200;
    OnlineLoadingCommunicate::betTaken = true;
    OnlineLoadingCommunicate::rewarded = false;
    auto* match = make<OnlineMatchController>("Match");
    auto* view = make<CountdownScoreViewController>("View");
    view->playerScore = make<engine::Text>("A", view->gameObject());
    view->competitorScore = make<engine::Text>("B", view->gameObject());
    view->competitorHealth = make<ScoreViewHealthController>("H", view->gameObject());
    view->competitorHealth->topImage = make<engine::Image>("Top", view->competitorHealth->gameObject());
    match->display = view;
    match->resultPanel = GameObject::create("Result");
    match->resultPanel->setActive(false);
    match->resultText = make<engine::Text>("ResultText");

    engine::LogCapture log;
    match->onMatchEvent(json::parse(R"({"type": "score", "player": 3, "competitor": 1})"));
    // Each of these is dropped with one warning: a negative score, a score given as text, an
    // unknown side, an unknown event type and an event that is not an object. The labels keep 3
    // and 1 from the valid event before them.
    for (const char* bad :
         {R"({"type": "score", "player": -1, "competitor": 1})", R"({"type": "score", "player": "3"})",
          R"({"type": "effect", "side": "referee", "effect": "die"})", R"({"type": "teleport"})", "[1, 2]"})
        match->onMatchEvent(json::parse(bad));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 5);
    EXPECT_EQ(view->playerScore->text, "3");
    EXPECT_EQ(view->competitorScore->text, "1");
    // A health above the range is held at a full bar.
    match->onMatchEvent(json::parse(R"({"type": "health", "competitor": 7.5})"));
    EXPECT_FLOAT_EQ(view->competitorHealth->topImage->fillAmount, 1.0f);

    const auto coins = GamePref::getCoin();
    match->onMatchEvent(json::parse(R"({"type": "end", "result": "win", "playerScore": 3, "playerKill": 2,
                                        "playerHeadshot": 1, "competitorScore": 1})"));
    // The repeated end must change nothing. The coins rise by 380 once, which is two bets of 200
    // less 20, and the win is counted once.
    match->onMatchEvent(json::parse(R"({"type": "end", "result": "win"})"));
    EXPECT_EQ(GamePref::getCoin() - coins, 380);
    EXPECT_TRUE(match->resultPanel->activeSelf());
    EXPECT_EQ(FOnUserPref::CountdownScore::getWin(), 1);
    EXPECT_EQ(FOnUserPref::CountdownScore::getKills(), 2);
    EXPECT_EQ(FOnUserPref::CountdownScore::getBestScore(), 3);
    EXPECT_EQ(FOnUserPref::getMultiWin(), 1);
    ASSERT_TRUE(OnlineCountdownInformation::i);
    EXPECT_EQ(OnlineCountdownInformation::i->playerHeadshot, 1);

    // An end without a readable result counts as a draw: the bet comes back less the fee.
    OnlineLoadingCommunicate::rewarded = false;
    // This controller has no display, panel or text wired, so the end has to settle and count
    // without them. The bet of 200 still stands from the setup above, and 190 is that bet less 10.
    auto* second = make<OnlineMatchController>("Match2");
    const auto before = GamePref::getCoin();
    second->onMatchEvent(json::parse(R"({"type": "end", "result": 1})"));
    EXPECT_EQ(GamePref::getCoin() - before, 190);
    EXPECT_EQ(FOnUserPref::CountdownScore::getDraw(), 1);
    EXPECT_EQ(FOnUserPref::getMultiWin(), 0) << "a draw ends the streak";

    // A lost match pays nothing and stays settled: a later reward does not pay for it.
    OnlineLoadingCommunicate::rewarded = false;
    auto* third = make<OnlineMatchController>("Match3");
    const auto beforeLoss = GamePref::getCoin();
    third->onMatchEvent(json::parse(R"({"type": "end", "result": "lose"})"));
    // The loss has already raised the rewarded flag, so this direct call finds the match settled
    // and pays nothing.
    OnlineLoadingCommunicate::rewardCoin();
    EXPECT_EQ(GamePref::getCoin(), beforeLoss);
    EXPECT_EQ(FOnUserPref::CountdownScore::getLose(), 1);
}

TEST_F(OnlineMatch, TheStandInPlaysASeededMatchToTheOutcomeItIsSetTo) {
    for (const char* outcome : {"win", "lose", "draw"}) {
        SCOPED_TRACE(outcome);
        auto play = [&] {
            // Seeding inside the lambda puts each run at the same point of the random sequence;
            // seeding once outside would let the second run continue from where the first one
            // stopped.
            engine::Random::seed(21);
            auto online = std::make_unique<engine::services::OnlineStandIn>();
            online->setMatchSeconds(3);
            online->setMatchOutcome(outcome);
            engine::services::setOnlineService(std::move(online));
            std::vector<json> events;
            auto cancel = engine::services::onlineService().playMatch(json{{"matchType", 1}},
                                                                      [&](json e) { events.push_back(e); });
            // This steps 20 s for a match set to 3 s, so the end event arrives while the list that
            // the callback writes to still exists.
            World::get().stepFrames(80, 0.25f);
            return events;
        };
        const std::vector<json> events = play();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()["type"], "end");
        EXPECT_EQ(events.back()["result"], outcome);
        const int player = events.back()["playerScore"], competitor = events.back()["competitorScore"];
        // The announced result has to agree with the final scores, so setting an outcome must also
        // shape the points.
        EXPECT_EQ(player > competitor ? "win" : player < competitor ? "lose" : "draw", std::string(outcome));
        EXPECT_EQ(play(), events) << "the same seed plays the same match";
    }
}

} // namespace
