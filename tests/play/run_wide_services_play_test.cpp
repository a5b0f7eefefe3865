// The build list as a player meets it: from the splash through the start screen into the endless
// game, the run-wide services of the first scene stay alive, and a rewarded video asked for from
// the second revive offer plays the stand-in's overlay and brings the player back.
#include "support/play_screen.h"
#include "support/play_test.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "foundation/ads/show_admob.h"
#include "foundation/services/firebase_control.h"
#include "foundation/services/google_play_service_manager.h"
#include "foundation/services/one_signal_service.h"
#include "modes/playing_scene_controller.h"
#include "platform/render/render_module.h"
#include "platform/services/service_overlay.h"
#include "platform/ui/button.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;
using namespace testsupport;

class RunWideServices : public PlayTest {
protected:
    // The revive offers are not part of the first-run tutorial, which has its own test.
    void SetUp() override {
        PlayTest::SetUp();
        skipTutorial();
        skipDailyReward();
    }
};

/// The four run-wide objects of the first scene, each alive and the only one of its kind.
void expectServicesAlive(const char* where) {
    SCOPED_TRACE(where);
    EXPECT_TRUE(ShowAdmob::Instance());
    EXPECT_TRUE(FirebaseControl::mInstance);
    EXPECT_TRUE(GooglePlayServiceManager::Instance());
    EXPECT_TRUE(OneSignalService::Instance());
    EXPECT_EQ(Scenes::findObjectsOfType<ShowAdmob>().size(), 1u);
}

/// Lets the player's fighter fall as a computer hit would, and waits for the offer to slide in.
void playerFalls(PlayingSceneController* game, const std::string& offer) {
    ASSERT_TRUE(game->player && game->player->health);
    game->player->health->addHealth(-100000.0f);
    ASSERT_TRUE(stepUntil([&] { return shown(offer); }, 4)) << offer << " opens";
    step(40);
}

TEST_F(RunWideServices, TheFirstScenesServicesLastIntoTheGameAndTheSecondOffersVideoRevives) {
    render::setDrawEveryFrame(false);
    Resources::setStrict(true);
    ASSERT_TRUE(Scenes::loadNow("Splash"));
    step(5);
    expectServicesAlive("splash");
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "StartScene"; }, 4));
    step(10);
    expectServicesAlive("start screen");
    tap("SinglePlayer/PlayButton");
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName().rfind("PlayingScene", 0) == 0; }, 2));
    step(10);
    expectServicesAlive("game");
    auto* game = Scenes::findObjectOfType<PlayingSceneController>();
    ASSERT_TRUE(game);

    // Each offer's video plays the stand-in's overlay and brings a new fighter.
    for (const std::string offer : {"Popups/SaveMeMenu", "Popups/SaveMeMenu2"}) {
        SCOPED_TRACE(offer);
        Ref<StickmanArcherCharacter> fallen = game->player;
        playerFalls(game, offer);
        auto* video = Scenes::find(offer + "/Panel/VideoButton")->getComponent<Button>();
        ASSERT_TRUE(stepUntil([&] { return video->isInteractable(); }, 2)) << "the local probe answers";
        if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
            render::saveScreenshot(std::filesystem::path(keep) / (offer.substr(offer.rfind('/') + 1) + ".png"));
        tap(offer + "/Panel/VideoButton");
        EXPECT_TRUE(services::ServiceOverlay::current().visible) << "the video plays";
        EXPECT_EQ(services::ServiceOverlay::current().title, "Rewarded video");
        ASSERT_TRUE(stepUntil(
            [&] {
                return game->player && game->player != fallen && game->player->archer() &&
                       game->player->archer()->alive;
            },
            6))
            << "the video revives the player";
        EXPECT_FALSE(services::ServiceOverlay::current().visible);
        step(90);
        EXPECT_FALSE(shown(offer)) << "the paid offer is gone";
        EXPECT_TRUE(PlayingSceneController::playing);
    }
    EXPECT_EQ(game->SaveMeCount, 2);
    expectServicesAlive("after two revives");
}

} // namespace
