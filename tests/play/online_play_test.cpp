// The online flow through the authored scenes, against the online service stand-in: the start
// screen's online button, the bet, the waiting game while the search runs, the pairing, the
// match intro and score display, and the settlement of the bet; leaving during the search; the
// maintenance notice; a match scene opened without a pairing.
#include "combat/root/stickman_archer_character.h"
#include "online/loading_controller.h"
#include "online/online_loading_communicate.h"
#include "online/online_loading_scene_controller.h"
#include "online/online_match_controller.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/services/online_stand_in.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/play_test.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

// Fixture for the online flow. Tests move between scenes by clicking authored buttons and read the
// result from texts, scene names and the coin balance, which starts at 500.
class OnlinePlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        Resources::setStrict(true);
        skipTutorial();
    }
    // A missing object or text yields a marker string holding the path, so a failed comparison
    // shows what was looked for instead of crashing on null.
    static std::string textAt(const std::string& path) {
        GameObject* go = Scenes::find(path);
        Text* t = go ? go->getComponent<Text>() : nullptr;
        return t ? t->text : std::string("<no text at " + path + ">");
    }
    static void clickAt(const std::string& path) {
        GameObject* go = Scenes::find(path);
        ASSERT_TRUE(go) << path;
        click(go);
    }
    // Uses the centre of the rect, carried into world space, so the touch lands in the middle even
    // when the pivot lies elsewhere.
    static void click(GameObject* go) {
        RectTransform* r = go->rectTransform();
        const Vec2 at(r->transformPoint({r->rect().center(), 0}));
        Input::simulateTouchDown(0, at);
        World::get().stepFrames(2);
        Input::simulateTouchUp(0);
        World::get().stepFrames(2);
    }
    // An object that does not exist counts as hidden, as does one whose parent is switched off.
    static bool shown(const std::string& path) {
        GameObject* go = Scenes::active()->find(path);
        return go && go->activeInHierarchy();
    }
    // Adding 0.5 rounds to the nearest frame: 1.8 s gives 108 frames even if the product falls
    // slightly short of 108.
    static void stepSeconds(double s) { World::get().stepFrames(static_cast<int>(s * 60 + 0.5), 1 / 60.f); }
    /// From the start screen to the play-mode choice.
    static void openOnline() {
        ASSERT_TRUE(Scenes::loadNow("StartScene"));
        World::get().stepFrames(30);
        clickAt("SinglePlayer/OnlineButton");
        World::get().stepFrames(3);
        ASSERT_EQ(Scenes::activeName(), "Select Play Mode");
    }
};

TEST_F(OnlinePlay, ABetIsChosenPlayedForWhileSearchingPairedShownAndSettled) {
    // Seeded before the first scene loads, so the draws made from Random start from the same state
    // on each run.
    Random::seed(4);
    openOnline();
    EXPECT_EQ(textAt("Canvas/Record/win_ratio"), "0%");
    // 500 coins do not cover the bet: the popup says so and nothing starts.
    clickAt("Canvas/BetChoice/Bet1000");
    World::get().stepFrames(30);
    EXPECT_TRUE(shown("Popups/NotEnoughCoin"));
    EXPECT_EQ(textAt("Popups/NotEnoughCoin/Panel/Description"), "You need 1000 coins for this bet.");
    clickAt("Popups/NotEnoughCoin/Panel/CloseButton");
    World::get().stepFrames(30);
    EXPECT_FALSE(shown("Popups/NotEnoughCoin"));
    EXPECT_EQ(Scenes::activeName(), "Select Play Mode");

    // 500 + 1500 makes 2000, enough for the bet with 1000 left over, which the later balance
    // checks build on.
    GamePref::addCoin(1500);
    clickAt("Canvas/ModeChoice/CountdownButton");
    EXPECT_EQ(textAt("Canvas/ModeChoice/Chosen"), "Countdown");
    clickAt("Canvas/BetChoice/Bet1000");
    World::get().stepFrames(2);
    ASSERT_EQ(Scenes::activeName(), "Loading");

    // The waiting game: the player is set up at the end of the first frame, the bar fills and
    // nothing is taken until the pairing.
    World::get().stepFrames(10);
    auto* game = Scenes::findObjectOfType<OnlineLoadingSceneController>();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->player);
    EXPECT_TRUE(OnlineLoadingSceneController::playing);
    stepSeconds(1.5);
    auto* bar = Scenes::findObjectOfType<LoadingController>();
    ASSERT_TRUE(bar && bar->Image);
    // 2 + 10 + 90 frames have passed since the bet was clicked, 102 in all or 1.7 s, and the bar
    // fills over 30 s. The tolerance of 0.02 allows 0.6 s either way.
    EXPECT_NEAR(bar->Image->fillAmount, 1.7f / 30.0f, 0.02f);
    EXPECT_EQ(GamePref::getCoin(), 2000);

    stepSeconds(1.5);
    // The scene reached after pairing bears the name of the mode chosen above, so this also proves
    // that the choice was carried through the search.
    ASSERT_EQ(Scenes::activeName(), "Countdown");
    ASSERT_TRUE(OnlineLoadingCommunicate::pairedInformation);
    // Copied as a string, so the name stays usable whatever later happens to the pairing.
    const std::string opponent = OnlineLoadingCommunicate::pairedInformation->name;
    EXPECT_EQ(GamePref::getCoin(), 1000) << "the bet is taken at the pairing";

    // The intro, then the score display with both sides.
    World::get().stepFrames(5);
    // The text is compared as stored, with its size tags, not as it appears once drawn.
    EXPECT_EQ(textAt("Popups/Intro/Banner/Text"), "You <size=42>vs</size> " + opponent);
    EXPECT_EQ(textAt("Canvas/ScoreView/Player/Name"), "You");
    EXPECT_EQ(textAt("Canvas/ScoreView/Competitor/Name"), opponent);
    // Exactly one child shows that the avatar was built, and built once.
    EXPECT_EQ(Scenes::find("Canvas/ScoreView/Player/OnlineAvatar")->childCount(), 1);
    EXPECT_EQ(Scenes::find("Canvas/ScoreView/Competitor/OnlineAvatar")->childCount(), 1);
    Image* flag = Scenes::find("Canvas/ScoreView/Competitor/Flag")->getComponent<Image>();
    ASSERT_TRUE(flag->sprite);
    EXPECT_EQ(flag->sprite->name(), OnlineLoadingCommunicate::pairedInformation->countryCode);

    // The match plays out and ends on the result, which settles the bet once.
    auto* match = Scenes::findObjectOfType<OnlineMatchController>();
    ASSERT_TRUE(match);
    // Steps a second at a time and stops as soon as the match ends; after 60 s the check below
    // reports a match that did not finish.
    for (int k = 0; k < 60 && !match->ended(); ++k) stepSeconds(1);
    ASSERT_TRUE(match->ended());
    World::get().stepFrames(2);
    EXPECT_TRUE(shown("Popups/Result"));
    const std::string result = textAt("Popups/Result/Panel/Text");
    // 1000 is the balance after the bet was taken, so the difference is what the settlement paid.
    const std::int64_t paid = GamePref::getCoin() - 1000;
    // The test accepts whichever result the match gives. A win pays 1900, both stakes of 1000 less
    // 5%; a draw returns 950, the own stake less 5%; a loss pays nothing. rfind at position 0
    // tests how the text begins.
    if (result.rfind("You win!", 0) == 0) EXPECT_EQ(paid, 1900);
    else if (result.rfind("Draw", 0) == 0) EXPECT_EQ(paid, 950);
    else EXPECT_EQ(paid, 0) << result;
    EXPECT_NE(result.find("Coins +" + std::to_string(paid)), std::string::npos) << result;
    // Asks for the reward a second time; the balance must not move, or a repeated call would pay
    // the bet twice.
    OnlineLoadingCommunicate::rewardCoin();
    EXPECT_EQ(GamePref::getCoin(), 1000 + paid) << "settled once";

    clickAt("Popups/Result/Panel/ContinueButton");
    World::get().stepFrames(2);
    EXPECT_EQ(Scenes::activeName(), "Select Play Mode");
    World::get().stepFrames(3);
    // The ratio depends on the result, so this checks merely that the text exists, by comparing
    // with the marker textAt returns for a missing one.
    EXPECT_NE(textAt("Canvas/Record/win_ratio"), "<no text at Canvas/Record/win_ratio>");
}

TEST_F(OnlinePlay, LeavingDuringTheSearchCancelsItWhicheverWayThePlayerLeaves) {
    // Added once for the three passes: a cancelled search takes no bet, so each pass starts with
    // 2000 again.
    GamePref::addCoin(1500);
    // how is the path of the button to click, or the word pause for sending the app to the
    // background; lands is the scene expected afterwards.
    struct Case {
        const char* how;
        const char* lands;
    };
    for (const Case& c : {Case{"Canvas/BackButton", "Select Play Mode"}, Case{"Canvas/MenuButton", "StartScene"},
                          Case{"pause", "Select Play Mode"}}) {
        SCOPED_TRACE(c.how);
        openOnline();
        clickAt("Canvas/BetChoice/Bet1000");
        World::get().stepFrames(5);
        ASSERT_EQ(Scenes::activeName(), "Loading");
        stepSeconds(1);
        if (std::string(c.how) == "pause") {
            Input::simulateAppPause(true);
            World::get().stepFrames(2);
            Input::simulateAppPause(false);
            World::get().stepFrames(2);
        } else {
            clickAt(c.how);
        }
        World::get().stepFrames(2);
        EXPECT_EQ(Scenes::activeName(), c.lands);
        // A separate Ref to this pass's search object, so its end can be observed without relying
        // on the static handle.
        engine::Ref<OnlineLoadingCommunicate> search = OnlineLoadingCommunicate::i;
        stepSeconds(5);
        EXPECT_EQ(Scenes::activeName(), c.lands) << "no pairing comes after leaving";
        EXPECT_EQ(GamePref::getCoin(), 2000);
        // 5 + 6 s puts the check 11 s after leaving, just beyond the 10 s the object is kept.
        stepSeconds(6);
        EXPECT_FALSE(search) << "the cancelled search object is gone 10 s later";
    }
}

TEST_F(OnlinePlay, ADeadPlayerOfTheWaitingGameComesBackTwoSecondsLater) {
    auto online = std::make_unique<services::OnlineStandIn>();
    // A pairing after 600 s cannot interrupt the test, whose three deaths take about 7 s. The
    // service is replaced before the scene that searches is loaded.
    online->setPairingSeconds(600);
    services::setOnlineService(std::move(online));
    ASSERT_TRUE(Scenes::loadNow("Loading"));
    World::get().stepFrames(10);
    auto* game = Scenes::findObjectOfType<OnlineLoadingSceneController>();
    ASSERT_TRUE(game && game->player);
    // Repeated so that a replacement player is shown to die and come back as well, not just the
    // first one.
    for (int death = 0; death < 3; ++death) {
        SCOPED_TRACE(death);
        Ref<StickmanArcherCharacter> fallen = game->player;
        fallen->die();
        // 1.8 s and then 0.5 s more bracket the two-second delay: the old player is still in place
        // at 1.8 s and a new one stands there by 2.3 s.
        stepSeconds(1.8);
        EXPECT_EQ(game->player.get(), fallen.get()) << "not back yet";
        stepSeconds(0.5);
        ASSERT_TRUE(game->player);
        EXPECT_NE(game->player.get(), fallen.get());
    }
    EXPECT_EQ(Scenes::activeName(), "Loading");
}

TEST_F(OnlinePlay, AClosedServiceShowsTheMaintenanceNoticeInstead) {
    auto online = std::make_unique<services::OnlineStandIn>();
    online->setStatus(0);
    services::setOnlineService(std::move(online));
    // The first start screen of the run asks the service, whose answer holds from then on.
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    // Leaves time for the answer to arrive and be stored before the button is clicked, as the
    // click is expected to act on it.
    World::get().stepFrames(30);
    EXPECT_EQ(PreferenceStore::getInt("ServerStatus"), 0);
    clickAt("SinglePlayer/OnlineButton");
    World::get().stepFrames(30);
    EXPECT_EQ(Scenes::activeName(), "StartScene");
    // The notice is an instance made from a prefab, hence the Clone suffix in its name.
    GameObject* notice = Scenes::find("Server Disconnected Alert(Clone)");
    ASSERT_TRUE(notice);
    const std::string description = notice->findChild("Panel/Description")->getComponent<Text>()->text;
    EXPECT_NE(description.find("30 minutes"), std::string::npos) << description;
    click(notice->findChild("Panel/OkButton"));
    World::get().stepFrames(30);
    EXPECT_FALSE(Scenes::find("Server Disconnected Alert(Clone)")) << "the notice destroys itself once hidden";
}

// Nothing here sets a pairing, so both match scenes must turn back by themselves within three
// frames and without logging an error.
TEST_F(OnlinePlay, AMatchSceneOpenedWithoutAPairingLeavesForTheChoice) {
    for (const char* scene : {"Countdown", "Survival"}) {
        SCOPED_TRACE(scene);
        LogCapture log;
        ASSERT_TRUE(Scenes::loadNow(scene));
        World::get().stepFrames(3);
        EXPECT_EQ(Scenes::activeName(), "Select Play Mode");
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

} // namespace
