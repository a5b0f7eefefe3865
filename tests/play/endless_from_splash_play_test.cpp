// A new player's first five endless games, from the splash on a fresh data directory, played
// only by touches on what the screen shows: the first game shoots two opponents down, watches a
// video to come back after the first fall, declines the second offer, sees the day's "+200" on
// its end panel and doubles its coins by a video; four more games end at the first offer, and the
// fifth end panel brings the rate prompt. Nothing in the whole run logs a warning or an error.
// The player has been through the first-run tutorial, which has its own test.
#include "support/drag_aim.h"
#include "support/play_screen.h"
#include "support/play_test.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "foundation/services/rate_me_controller.h"
#include "modes/game_over_menu_controller.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/random.h"
#include "platform/render/render_module.h"
#include "platform/services/service_overlay.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "wallet/game_pref.h"

#include <filesystem>

namespace {

using namespace engine;
using namespace testsupport;

constexpr const char* kOffer = "Popups/SaveMeMenu";
constexpr const char* kOffer2 = "Popups/SaveMeMenu2";
constexpr const char* kEnd = "Popups/GameOverMenu";

class EndlessFromSplash : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        skipTutorial();
        skipDailyReward();
    }
    PlayingSceneController* game() const { return Scenes::findObjectOfType<PlayingSceneController>(); }

    /// Waits, without touching anything, until the computer has felled the player and `offer`
    /// (or the end panel) slid in.
    void waitForFall(const std::string& next) {
        Ref<StickmanArcherController> body = game()->player->archer();
        ASSERT_TRUE(stepUntil([&] { return !(body && body->alive); }, 180)) << "the computer never felled the player";
        ASSERT_TRUE(stepUntil([&] { return shown(next); }, 4)) << next;
        step(40); // it slides in
    }
    void replay() {
        tap(std::string(kEnd) + "/Buttons/ReplayButton");
        ASSERT_TRUE(stepUntil([&] { return game() && game()->player && game()->player->archer(); }, 3));
        step(10);
    }
};

TEST_F(EndlessFromSplash, FiveGamesWithAVideoReviveDoubledCoinsTheDailyBonusAndTheRatePrompt) {
    render::setDrawEveryFrame(false);
    Resources::setStrict(true);
    Random::seed(21);
    LogCapture log;
    ASSERT_TRUE(Scenes::loadNow("Splash"));
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "StartScene"; }, 4));
    step(30);
    tap("SinglePlayer/PlayButton");
    ASSERT_TRUE(stepUntil([&] { return game() && game()->player && game()->player->archer(); }, 3));
    step(10);

    // Game 1: two opponents shot down, their coins picked up.
    for (int kill = 0; kill < 2; ++kill) {
        ASSERT_TRUE(stepUntil(
            [] { return currentOpponent() && currentOpponent()->archer() && currentOpponent()->archer()->alive; }, 4));
        ASSERT_TRUE(shootDown(game(), kHipsPart)) << "opponent " << kill + 1 << " survived";
        step(30);
    }
    step(120);
    const int picked = game()->collectedCoin;
    EXPECT_EQ(picked, 20);

    // The first fall: the video brings the player back.
    ASSERT_NO_FATAL_FAILURE(waitForFall(kOffer));
    const std::string video = std::string(kOffer) + "/Panel/VideoButton";
    ASSERT_TRUE(stepUntil([&] { return Scenes::find(video)->getComponent<Button>()->isInteractable(); }, 2));
    tap(video);
    EXPECT_TRUE(services::ServiceOverlay::current().visible) << "the video plays";
    ASSERT_TRUE(stepUntil(
        [&] { return !shown(kOffer) && game()->player && game()->player->archer() && game()->player->archer()->alive; },
        6))
        << "the video revives the player";

    // The second fall: declined; the end panel announces and pays the day's bonus.
    ASSERT_NO_FATAL_FAILURE(waitForFall(kOffer2));
    tap(std::string(kOffer2) + "/Panel/CloseButton");
    ASSERT_TRUE(stepUntil([] { return shown(kEnd); }, 2));
    step(150); // the values count up
    EXPECT_TRUE(shown(std::string(kEnd) + "/FirstPlayBonus")) << "the day's first game shows its bonus";
    EXPECT_EQ(label(std::string(kEnd) + "/FirstPlayBonus/Value"), "+200");
    EXPECT_EQ(label(std::string(kEnd) + "/Param/Coin/Value"), std::to_string(200 + picked));
    const int64_t before = GamePref::getCoin();
    tap(std::string(kEnd) + "/X2");
    ASSERT_TRUE(stepUntil([] { return !services::ServiceOverlay::current().visible; }, 5));
    step(60);
    EXPECT_EQ(GamePref::getCoin(), before + picked) << "the video doubled the picked-up coins";
    EXPECT_EQ(label(std::string(kEnd) + "/Param/Coin/Value"), std::to_string(200 + 2 * picked));
    EXPECT_FALSE(shown(std::string(kEnd) + "/X2")) << "doubling happens once";
    EXPECT_FALSE(Scenes::findObjectOfType<RateMeController>());

    // Games 2 to 5 end at the first offer; the fifth end panel brings the rate prompt.
    for (int round = 2; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(replay());
        ASSERT_NO_FATAL_FAILURE(waitForFall(kOffer));
        tap(std::string(kOffer) + "/Panel/CloseButton");
        ASSERT_TRUE(stepUntil([] { return shown(kEnd); }, 2));
        step(60);
        EXPECT_FALSE(shown(std::string(kEnd) + "/FirstPlayBonus")) << "the bonus is paid once a day";
        EXPECT_EQ(static_cast<bool>(Scenes::findObjectOfType<RateMeController>()), round == 5);
    }
    ASSERT_TRUE(shown("Popups/Rate Me(Clone)/Panel/Description"));
    const std::filesystem::path shot = dir_ / "rate_prompt.png";
    ASSERT_TRUE(render::saveScreenshot(shot));
    if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "rate_prompt.png",
                                   std::filesystem::copy_options::overwrite_existing);
    tap("Popups/Rate Me(Clone)/Panel/Description/YesButton");
    EXPECT_TRUE(shown("Popups/Rate Me(Clone)/Panel/Rate"));
    tap("Popups/Rate Me(Clone)/Panel/Rate/LaterButton");
    step(60);
    EXPECT_FALSE(shown("Popups/Rate Me(Clone)")) << "later closes the prompt";
    EXPECT_FALSE(RateMeController::isRated()) << "later asks again another time";

    for (const LogEntry& e : log.entries())
        EXPECT_TRUE(e.level != LogLevel::Warning && e.level != LogLevel::Error) << e.message;
}

} // namespace
