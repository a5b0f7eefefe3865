// The start screen and the endless one-player game as authored: they load strictly, the start
// screen shows the stored best score and coins and its play button opens the game for the
// stored hand, and both game scenes hold what the game controller needs.
#include "app/startup.h"
#include "foundation/language/game_language.h"
#include "foundation/sound/background_audio_controller.h"
#include "foundation/sound/sound_button_controller.h"
#include "foundation/sound/sound_controller.h"
#include "foundation/sound/vibrate_pref.h"
#include "foundation/tweens/execute_on_main_thread_controller.h"
#include "modes/guide_pref.h"
#include "modes/playing_scene_controller.h"
#include "modes/start_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "platform/web/url_opener.h"
#include "support/play_test.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;

// Fixture for tests that use the menu as a player does: an object is found by its path, its centre
// becomes a screen point, a simulated finger presses there, and the resulting text, visibility or
// stored value is read back. The game-scene tests below reuse the same set-up through inheritance.
class StartScenePlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        Resources::setStrict(true);
    }

    // A missing object or component gives a placeholder naming the path instead of a null access,
    // so a failed comparison tells which lookup went wrong.
    static std::string textAt(const std::string& path) {
        GameObject* go = Scenes::find(path);
        Text* t = go ? go->getComponent<Text>() : nullptr;
        return t ? t->text : std::string("<no text at " + path + ">");
    }
    // The press and the release each get frames of their own, so the interface sees a finger go
    // down and later come up. The last two frames let the handler's effect, such as a scene
    // change, happen before the caller checks it.
    static void click(Vec2 screen) {
        Input::simulateTouchDown(0, screen);
        World::get().stepFrames(2);
        Input::simulateTouchUp(0);
        World::get().stepFrames(2);
    }
    /// Screen point (y up) of an interface object's centre: the canvases draw at 1:1.
    static Vec2 screenOf(const std::string& path) {
        GameObject* go = Scenes::find(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so works in void
        // functions only. The point returned for a missing object lies outside the screen, so a
        // click sent there lands on no button.
        EXPECT_TRUE(go) << path;
        if (!go) return {-1, -1};
        RectTransform* r = go->rectTransform();
        return Vec2(r->transformPoint({r->rect().center(), 0}));
    }
    static void clickAt(const std::string& path) { click(screenOf(path)); }
    static bool shown(const std::string& path) {
        // A missing object counts as not shown, so a false result alone does not prove that the
        // path exists.
        GameObject* go = Scenes::active()->find(path);
        return go && go->activeInHierarchy();
    }
    /// A new start screen on the same stored settings, as the next run of the program sees them.
    void nextRun() {
        // The live objects go first, then the store is closed and opened again from the same file,
        // so settings have to come back from disk. A failed ASSERT in here leaves this helper
        // only; the calling test goes on.
        World::get().reset();
        PreferenceStore::close();
        ASSERT_TRUE(PreferenceStore::open(dir_ / "preferences.sqlite3"));
        ASSERT_TRUE(Scenes::loadNow("StartScene"));
        World::get().stepFrames(3);
    }
};

TEST_F(StartScenePlay, StartScreenLoadsCleanlyShowsBestAndCoinsAndMakesTheRunWideObjects) {
    GamePref::updateScore(37);
    GamePref::addCoin(250); // on top of the first-run coins
    // Read back rather than written as a number, since the added coins join the first-run balance:
    // 500 + 250 gives 750.
    const std::string coins = std::to_string(GamePref::getCoin());
    // Capturing starts before the load, so errors logged while the scene is being built count too.
    LogCapture log;
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(30);
    for (const LogEntry& e : log.entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;

    EXPECT_EQ(textAt("SinglePlayer/Score"), "Best Score: 37");
    EXPECT_EQ(textAt("Canvas/CoinPanel/Value"), coins);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    // The run-wide helpers exist and outlive the screen.
    ASSERT_NE(SoundController::i(), nullptr);
    ASSERT_NE(BackgroundAudioController::i(), nullptr);
    EXPECT_TRUE(BackgroundAudioController::i()->Enable);
    ASSERT_TRUE(ExecuteOnMainThreadController::i);
    // Loading the screen a second time replaces its objects. The helpers must survive that, and
    // the count below shows that the second load added no second audio controller.
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(2);
    EXPECT_TRUE(ExecuteOnMainThreadController::i);
    EXPECT_EQ(Scenes::findObjectsOfType<BackgroundAudioController>().size(), 1u);
}

// Compares the pixels left of the coin panel for a short number and for the longest positive one,
// 9223372036854775807 with 19 digits. If the long number ran out over the panel's left edge, the
// two strips would differ.
TEST_F(StartScenePlay, ABalanceAtThe64BitLimitStaysInsideTheCoinCounter) {
    // What the screen shows beside the counter, left of it on the counter's rows.
    auto besideTheCounter = [](int64_t coins) {
        // Each call starts from an empty store, so the second balance does not build on the first.
        PreferenceStore::deleteAll();
        // Adds only the difference to the balance already there. For the largest value this is the
        // maximum minus the first-run coins, so the sum lands exactly on the limit and does not
        // overflow.
        GamePref::addCoin(coins - GamePref::getCoin());
        EXPECT_TRUE(Scenes::loadNow("StartScene"));
        World::get().stepFrames(5);
        RectTransform* panel = Scenes::find("Canvas/CoinPanel")->rectTransform();
        Vec3 corners[4]; // screen pixels, y up: lower-left, upper-left, ...
        panel->getWorldCorners(corners);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(engine::render::readPixels(px, w, h));
        std::vector<uint8_t> strip;
        // The rows run from the panel's lower edge to its upper edge, and the columns stop a pixel
        // short of its left edge, so the panel's own border stays out of the comparison.
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[1].y); ++y)
            for (int x = 0; x < static_cast<int>(corners[0].x) - 1; ++x) {
                // Corners count y upwards while the pixel rows start at the top, so the row is
                // flipped: with a height of 720, y = 0 reads row 719.
                const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                // Keeps red, green and blue and drops the fourth byte of the pixel.
                strip.insert(strip.end(), p, p + 3);
            }
        EXPECT_EQ(textAt("Canvas/CoinPanel/Value"), std::to_string(coins)) << "shown in full, in decimal";
        return strip;
    };
    const std::vector<uint8_t> few = besideTheCounter(500);
    const std::vector<uint8_t> most = besideTheCounter(std::numeric_limits<int64_t>::max());
    // Two empty strips would compare equal and prove nothing, so an empty one stops the test here.
    ASSERT_FALSE(few.empty());
    EXPECT_TRUE(few == most) << "the number draws past the counter's edge";
}

TEST_F(StartScenePlay, PlayButtonOpensTheGameForTheStoredHand) {
    struct Case {
        bool leftHand;
        const char* scene;
    };
    // The hand is stored before the start screen loads, and each round loads that screen anew
    // because the round before ended in a game scene.
    for (const Case& c : {Case{true, "PlayingScene"}, Case{false, "PlayingSceneRight"}}) {
        SCOPED_TRACE(c.scene);
        GamePref::setLeftHand(c.leftHand);
        ASSERT_TRUE(Scenes::loadNow("StartScene"));
        World::get().stepFrames(3);
        // The play button sits in the middle of the screen.
        click({640, 360});
        EXPECT_EQ(Scenes::activeName(), c.scene);
    }
}

TEST_F(StartScenePlay, BackKeyOnTheStartScreenQuits) {
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(2);
    // The quit request outlives a single check, so it is cleared before the key press, to be sure
    // that this press raised it, and again afterwards, so that later tests do not find it set.
    Application::clearQuitRequest();
    Input::simulateKeyPress(KeyCode::Escape);
    World::get().stepFrames(2);
    EXPECT_TRUE(Application::quitRequested());
    Application::clearQuitRequest();
}

TEST_F(StartScenePlay, EachButtonLeadsToItsModeOrWindowOrSaysItIsNotBuiltYet) {
    struct Case {
        const char* button;
        const char* logged; // what the mode's or window's stand-in writes
    };
    const Case cases[] = {
        {"SinglePlayer/TwoPlayerButton", "The two-player game is not built yet"},
        {"SinglePlayer/CampaignButton", "The campaign is not built yet"},
        {"Canvas/SpinButton", "The prize wheel is not built yet"},
    };
    std::vector<std::vector<std::string>> opened;
    // Takes the place of the real opener, so no browser starts and the arguments are kept for
    // checking. The lambda holds a reference to the local list, which is why it is taken out again
    // before the test ends.
    web::setUrlOpenerForTests([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    });
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new capture for each button, so a message left by an earlier click cannot satisfy this
        // check.
        LogCapture log;
        clickAt(c.button);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(Scenes::activeName(), "StartScene");
    }
    // The store pages open outside the game.
    clickAt("Canvas/RateButton");
    // Exactly one page also means that the three buttons clicked before opened none, and it guards
    // the element access that follows.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].back().find("apps/details?id="), std::string::npos) << opened[0].back();
    web::setUrlOpenerForTests({});

    // Without a video to watch the gift grants nothing and stays offered.
    const int64_t coins = GamePref::getCoin();
    clickAt("Canvas/FreeGiftPanel/WatchButton");
    // Leaves half a second at 60 frames a second for a late grant to show up.
    World::get().stepFrames(30);
    EXPECT_EQ(GamePref::getCoin(), coins);
    EXPECT_TRUE(shown("Canvas/FreeGiftPanel"));

    // The settings panel opens over the menu and closes again.
    EXPECT_FALSE(shown("Settings/SettingsPanel"));
    clickAt("Canvas/SettingsButton");
    EXPECT_TRUE(shown("Settings/SettingsPanel"));
    clickAt("Settings/SettingsPanel/Card/CloseButton");
    EXPECT_FALSE(shown("Settings/SettingsPanel"));
}

TEST_F(StartScenePlay, SettingsSwitchedOnThePanelHoldInTheNextRunAndTheRightHandPlaysOnTheRight) {
    const std::string card = "Settings/SettingsPanel/Card/";
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(3);
    clickAt("Canvas/SettingsButton");
    // Each setting shows its "on" (or left-hand) button first; a click switches it.
    EXPECT_TRUE(shown(card + "Music/Switch/ON"));
    EXPECT_TRUE(shown(card + "Vibration/Switch/ON"));
    EXPECT_TRUE(shown(card + "Hand/Switch/HandLeft"));
    clickAt(card + "Music/Switch/ON");
    clickAt(card + "Vibration/Switch/ON");
    clickAt(card + "Hand/Switch/HandLeft");
    // The switch acts at once, before the panel is closed; the next run then checks that it was
    // stored as well.
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(shown(card + "Music/Switch/OFF"));
    EXPECT_TRUE(shown(card + "Vibration/Switch/OFF"));
    EXPECT_TRUE(shown(card + "Hand/Switch/HandRight"));
    clickAt(card + "CloseButton");
    EXPECT_EQ(Scenes::activeName(), "StartScene") << "a hand change on the start screen starts no game";

    nextRun();
    EXPECT_FALSE(SoundButtonController::isSoundEnable());
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "the stored switch is applied at the start";
    EXPECT_FALSE(VibratePref::IsVibrate());
    EXPECT_FALSE(GamePref::isLeftHand());
    clickAt("Canvas/SettingsButton");
    EXPECT_TRUE(shown(card + "Music/Switch/OFF"));
    EXPECT_TRUE(shown(card + "Vibration/Switch/OFF"));
    EXPECT_TRUE(shown(card + "Hand/Switch/HandRight"));
    // The sprite toggle switches the same sound back on.
    clickAt(card + "Sound/Switch");
    EXPECT_TRUE(SoundButtonController::isSoundEnable());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // The panel lies over the menu, so it is closed before the play button is pressed.
    clickAt(card + "CloseButton");
    clickAt("SinglePlayer/PlayButton");
    EXPECT_EQ(Scenes::activeName(), "PlayingSceneRight");
}

TEST_F(StartScenePlay, ResetForgetsEveryStoredSettingAfterItsConfirmationAndQuits) {
    const std::string card = "Settings/SettingsPanel/Card/";
    // Both values differ from a new player's, 1400 coins instead of 500 and the right hand instead
    // of the left, so the checks at the end can tell a reset from no change.
    GamePref::addCoin(900);
    GamePref::setLeftHand(false);
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(3);
    clickAt("Canvas/SettingsButton");
    clickAt(card + "ResetButton");
    ASSERT_TRUE(shown("Settings/SettingsPanel/ConfirmReset"));
    clickAt("Settings/SettingsPanel/ConfirmReset/Box/NoButton");
    EXPECT_FALSE(shown("Settings/SettingsPanel/ConfirmReset"));
    EXPECT_FALSE(GamePref::isLeftHand()) << "kept";

    Application::clearQuitRequest();
    clickAt(card + "ResetButton");
    // Pressed by hand instead of through the click helper, which would run two frames after the
    // release; here the quit request and the store are checked after one.
    Input::simulateTouchDown(0, screenOf("Settings/SettingsPanel/ConfirmReset/Box/YesButton"));
    World::get().stepFrames(2);
    Input::simulateTouchUp(0);
    World::get().stepFrames(1);
    EXPECT_TRUE(Application::quitRequested());
    Application::clearQuitRequest();
    // Asks for the key itself, because reading the value would give the default whether the key
    // was removed or rewritten.
    EXPECT_FALSE(PreferenceStore::hasKey("Hand"));
    nextRun();
    EXPECT_TRUE(GamePref::isLeftHand());
    EXPECT_EQ(GamePref::getCoin(), 500) << "the first-run coins";
}

TEST_F(StartScenePlay, ThePlayButtonHintShowsUntilThePlayButtonIsFirstPressed) {
    const std::string hint = "SinglePlayer/StartMenuGuide/PlayButtonGuide/Hint";
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(3);
    EXPECT_TRUE(shown(hint)) << "a new player sees the hint";
    // The press has to land away from the play button, to show that the hint waits for that button
    // and not for the first touch.
    clickAt("Canvas/Subtitle");
    EXPECT_TRUE(shown(hint)) << "a press elsewhere leaves it";
    EXPECT_FALSE(GuidePref::isStartGuided.getValue());

    // The press on the play button both completes the hint and starts the game.
    clickAt("SinglePlayer/PlayButton");
    EXPECT_EQ(PreferenceStore::getInt("StartGuideKey", 0), 1);
    EXPECT_EQ(Scenes::activeName(), "PlayingScene");

    nextRun();
    World::get().stepFrames(3);
    EXPECT_FALSE(shown("SinglePlayer/StartMenuGuide")) << "never again";
}

// The parameter is the scene's name, so one test body covers the game for both hands. The
// inherited fixture brings its helpers but does not run the start screen's tests again.
class PlayingScenePlay : public StartScenePlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayingScenePlay, LoadsStrictlyWithEverythingTheGameNeeds) {
    const std::string scene = GetParam();
    // Has to come before the load. A first game otherwise runs the tutorial, which puts the items
    // away, takes the opponent's archer and can reload the right-hand scene as the left-hand one.
    skipTutorial();
    LogCapture log;
    ASSERT_TRUE(Scenes::loadNow(scene));
    World::get().stepFrames(10);
    for (const LogEntry& e : log.entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;

    auto* game = Scenes::findObjectOfType<PlayingSceneController>();
    // A fatal check, as the lines below read the controller's fields.
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->barrierPanel);
    EXPECT_FALSE(game->barrierPanel->gameObject()->activeSelf()) << "shown from the 7th kill";
    ASSERT_TRUE(game->playerPrefab);
    EXPECT_FALSE(game->playerPrefab->gameObject()->activeSelf()) << "the template stays inactive";
    EXPECT_TRUE(game->saveMeMenu);
    EXPECT_TRUE(game->saveMeMenu2);
    EXPECT_TRUE(game->gameOverMenu);
    EXPECT_TRUE(game->videoRewardSpawner);
    EXPECT_TRUE(game->scoreBar);
    // The first player is set up at the end of the first frame.
    EXPECT_TRUE(game->player);
    EXPECT_TRUE(PlayingSceneController::playing);

    GameObject* holder = Scenes::find("Canvas/Area/TwoAutomaticStickman");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), 2);
    // The first path lies under the inactive player template, so the lookup goes through the
    // active scene, which finds inactive objects too.
    for (const char* path :
         {"Canvas/Area/PlayerPrefab/StickmanMovePoint", "Canvas/Area/AutomaticSpawner", "Canvas/Hud/ScoreBar/Value"})
        EXPECT_TRUE(Scenes::active()->find(path)) << path;

    // The drag control lies under the hand that pulls: the left half, or the right half.
    GameObject* drag = Scenes::active()->find("Canvas/Area/PlayerPrefab/Panel/DragControl");
    ASSERT_NE(drag, nullptr);
    // Anchors are fractions of the parent's width: 0 to 0.5 in the left-hand scene and 0.5 to 1 in
    // the right-hand one.
    const bool left = scene == "PlayingScene";
    EXPECT_FLOAT_EQ(drag->rectTransform()->anchorMin().x, left ? 0.0f : 0.5f);
    EXPECT_FLOAT_EQ(drag->rectTransform()->anchorMax().x, left ? 0.5f : 1.0f);
}

// Runs the test above once for each scene name; a parameterised test without such a list has no
// cases to run.
INSTANTIATE_TEST_SUITE_P(BothHands, PlayingScenePlay, ::testing::Values("PlayingScene", "PlayingSceneRight"));

} // namespace
