// One endless game played headless as a person plays it: the player drags on the screen to aim
// and lets go, kills three computer archers (the third by a headshot) and the score reads 4; the
// coin pick-ups pay 10, 10 and 15; the computer then kills the player, the first revive offer
// appears and is declined by a tap, the game ends on the end panel with the score, the new best
// and the coins with the day's first-game bonus, and its home button returns to the start screen.
#include "app/startup.h"
#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/weapon_generator.h"
#include "foundation/facade/global_function.h"
#include "modes/escape_detector.h"
#include "modes/playing_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "support/play_test.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace engine;

const std::string kHead =
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Neck_HHH/TTTTTTTT/Head_HHH/TTTTTTTT";
const std::string kHips = "Stickman/Pelvis_BBB/TTTTTTTT/L_Femoral_LLL/TTTTTTTT";

class EndlessPlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        skipTutorial();
    }

    static void step(int frames = 1) { World::get().stepFrames(frames); }
    static void stepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) step();
    }

    static std::string label(const std::string& path) {
        GameObject* go = Scenes::find(path);
        Text* t = go ? go->getComponent<Text>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    /// Screen point (y up) of an interface object's centre: the canvases draw at 1:1.
    static Vec2 screenOf(const std::string& path) {
        GameObject* go = Scenes::find(path);
        EXPECT_TRUE(go) << path;
        if (!go) return {0, 0};
        RectTransform* r = go->rectTransform();
        return Vec2(r->transformPoint({r->rect().center(), 0}));
    }
    static void tap(Vec2 at) {
        Input::simulateTouchDown(0, at);
        step(2);
        Input::simulateTouchUp(0);
        step(2);
    }

    /// The current computer opponent.
    StickmanArcherCharacter* opponent() const {
        auto* spawner = Scenes::findObjectOfType<AutomaticSpawnController>();
        if (!spawner || !spawner->currentStickman) return nullptr;
        auto* updater = spawner->currentStickman->getComponent<StickmanUpdater>();
        return updater ? updater->stickman.get() : nullptr;
    }

    /// The finger's pull on the drag control that shoots the player's arrow at 45 degrees through
    /// the part's centre. The launch speed is solved as the projectile solves it, with its tip
    /// (half a length ahead of the middle the solver aims) meeting the part; the pull length is
    /// the control's power mapping run backwards.
    Vec2 pullFor(DragConsoleController* drag, StickmanArcherCharacter* target, const std::string& part) {
        StickmanArcherController* body = game->player->archer();
        WeaponGenerator* point = body->arrowPosition.empty() ? nullptr : body->arrowPosition.front().get();
        EXPECT_TRUE(point) << "the bow is loaded";
        if (!point) return {0, 0};
        RectTransform* spot = point->rectTransform();
        Vec2 from(spot->transformPoint({spot->rect().center(), 0}));
        Collider2D* collider = target->gameObject()->findChild(part)->getComponent<Collider2D>();
        Rect b = collider->bounds();
        Vec2 to = Vec2{b.x + b.width / 2, b.y + b.height / 2} + Vec2{-23.0f, 19.0f};
        ArrowController* arrow = point->arrowPrefab->gameObject()->getComponent<ArrowController>();
        Vec2 gravity = Physics2D::gravity() * arrow->realGravityScale();
        Vec2 dir{std::cos(glm::radians(45.0f)), std::sin(glm::radians(45.0f))};
        float speed = glm::length(ArrowController::getForceByVector(dir, to - from, gravity));
        float power = (speed - drag->minForce) / drag->maxForce;
        float length = drag->minimumDragDistance + power * (drag->maximumDragDistance - drag->minimumDragDistance);
        return -dir * length;
    }

    /// One drag on the control, aimed at `part` of the current opponent, and its release.
    void dragShot(const std::string& part) {
        DragConsoleController* drag =
            game->playingStickman->gameObject()->getComponentInChildren<DragConsoleController>();
        ASSERT_TRUE(drag);
        stepUntil([&] { return game->player->archer()->isShootable(); }, 3);
        StickmanArcherCharacter* target = opponent();
        ASSERT_TRUE(target);
        const Vec2 start = Vec2(drag->rectTransform->transformPoint({drag->rectTransform->rect().center(), 0}));
        Input::simulateTouchDown(0, start);
        step(2);
        // The bow turns with the pull, and its arrow with it: aim again from where it now lies.
        for (int pass = 0; pass < 3; ++pass) {
            Input::simulateTouchMove(0, start + pullFor(drag, target, part));
            step(3);
        }
        Input::simulateTouchUp(0);
        step(2);
    }

    /// Shoots at the current opponent until it dies; false when it survives `tries` arrows.
    bool kill(const std::string& part, int tries = 3) {
        Ref<StickmanArcherCharacter> target = opponent();
        if (!target) return false;
        Ref<StickmanArcherController> body = target->archer();
        for (int i = 0; i < tries && body && body->alive; ++i) {
            dragShot(part);
            stepUntil([&] { return !(body && body->alive); }, 3);
        }
        return !(body && body->alive);
    }

    PlayingSceneController* game = nullptr;
};

TEST_F(EndlessPlay, ThreeKillsADeclinedReviveTheEndPanelAndHome) {
    render::setDrawEveryFrame(false);
    Random::seed(11);
    Resources::setStrict(true);
    const int64_t startCoins = GamePref::getCoin();
    ASSERT_TRUE(Scenes::loadNow("PlayingScene"));
    step(5);
    game = Scenes::findObjectOfType<PlayingSceneController>();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->player && game->player->archer());
    EXPECT_TRUE(PlayingSceneController::playing);
    EXPECT_EQ(label("Canvas/Hud/ScoreBar/Value"), "0");

    // Two body kills and a headshot, each opponent replaced 2 s after its death.
    for (const std::string* part : {&kHips, &kHips, &kHead}) {
        stepUntil([&] { return opponent() && opponent()->archer() && opponent()->archer()->alive; }, 4);
        ASSERT_TRUE(kill(*part)) << "opponent " << game->atomscore + 1 << " survived";
        step(30);
    }
    EXPECT_EQ(game->atomscore, 3);
    EXPECT_EQ(game->score, 4);
    EXPECT_EQ(label("Canvas/Hud/ScoreBar/Value"), "4");
    step(120); // the last pick-up flies to the counter
    EXPECT_EQ(game->collectedCoin, 35);
    EXPECT_EQ(GamePref::getCoin(), startCoins + 35);

    // The computer shoots back until the player falls; the first offer opens 1.5 s later.
    Ref<StickmanArcherController> playerBody = game->player->archer();
    stepUntil([&] { return !(playerBody && playerBody->alive); }, 150);
    ASSERT_FALSE(playerBody && playerBody->alive) << "the computer never hit the player";
    EXPECT_FALSE(PlayingSceneController::playing);
    step(60);
    EXPECT_FALSE(Scenes::find("Popups/SaveMeMenu")) << "the offer waits 1.5 s";
    step(40);
    ASSERT_TRUE(Scenes::find("Popups/SaveMeMenu")) << "the first revive offer is shown";
    step(30); // it slides in

    tap(screenOf("Popups/SaveMeMenu/Panel/CloseButton"));
    step(10);
    ASSERT_TRUE(Scenes::find("Popups/GameOverMenu")) << "declining ends the game at once";
    step(150); // the values count up
    EXPECT_EQ(label("Popups/GameOverMenu/Param/Score/Value"), "4");
    // A new best (the stored one was 0): it shows, and the first game of the day adds its bonus.
    EXPECT_EQ(label("Popups/GameOverMenu/Param/Best/Value"), "4");
    EXPECT_TRUE(Scenes::find("Popups/GameOverMenu/Firework")) << "the new best is celebrated";
    EXPECT_EQ(label("Popups/GameOverMenu/Param/Coin/Value"), "235");
    EXPECT_EQ(GamePref::getCoin(), startCoins + 35 + 200);
    EXPECT_EQ(GamePref::getScore(), 4) << "the new best is stored";

    const std::filesystem::path shot = dir_ / "game_over.png";
    ASSERT_TRUE(render::saveScreenshot(shot));
    if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "game_over.png",
                                   std::filesystem::copy_options::overwrite_existing);

    tap(screenOf("Popups/GameOverMenu/Buttons/HomeButton"));
    step(5);
    EXPECT_EQ(Scenes::activeName(), "StartScene");
    EXPECT_FALSE(PlayingSceneController::playing);
}

TEST_F(EndlessPlay, AStoredWeaponThatNamesNoneGivesTheBowAndThePauseButtonStopsTime) {
    render::setDrawEveryFrame(false);
    PreferenceStore::setInt("WP.a", 42);
    LogCapture log;
    ASSERT_TRUE(Scenes::loadNow("PlayingScene"));
    step(5);
    game = Scenes::findObjectOfType<PlayingSceneController>();
    ASSERT_TRUE(game && game->player && game->player->archer());
    EXPECT_EQ(game->player->weaponID, 0);
    EXPECT_EQ(game->player->archer()->StickmanPrefab, "StickmanArcher_M");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "names no weapon"));

    tap(screenOf("Canvas/Hud/PauseButton"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float before = Time::time();
    step(30);
    EXPECT_EQ(Time::time(), before) << "game time stands still while paused";
    tap(screenOf("Popups/PausePanel/Panel/ResumeButton"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
