// The duel test screen played as a person plays it: a scripted finger (duel_kill.script) drags on
// the screen to aim and lets go, several times, until the computer archer falls. What the
// player sees is checked: the pull line while dragging, the dotted previews while the aiming
// guide is on, the opponent's ragdoll, and its replacement from the spawner 2 s after the
// death. The same script also runs once through the program's own start-up path.
#include "app/command_line.h"
#include "app/startup.h"
#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/bow_guide_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/playing_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "support/play_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;

// Found from the assets directory, whose parent also holds `tests`, so the folder the test is
// started from is not named here.
std::filesystem::path scriptFile() {
    return Application::assetsDirectory().parent_path() / "tests" / "play" / "duel_kill.script";
}

/// The frame of the script's first release; the guide is on for the drag before it.
constexpr long long kFirstRelease = 70;

class DuelDragPlay : public testsupport::PlayTest {
protected:
    void SetUp() override { PlayTest::SetUp(); }
};

TEST_F(DuelDragPlay, DraggingAimsShootsAndKillsTheComputerWhichComesBackTwoSecondsLater) {
    // Frame numbers matter in this test, since kFirstRelease is compared with Time::frameCount(),
    // so the world is reset before anything is stepped.
    World::get().reset();
    render::setDrawEveryFrame(false);
    Random::seed(7);
    Resources::setStrict(true);
    // Loaded before the first frame is stepped, so the two frames that follow the scene load
    // already run with the script in place.
    ASSERT_TRUE(InputScript::load(scriptFile())) << scriptFile();
    ASSERT_TRUE(Scenes::loadNow("DuelTest"));
    World::get().stepFrames(2); // the spawner's first clone comes on the first frame

    GameObject* playerSpawn = Scenes::find("Canvas/Player/PlayerSpawn");
    ASSERT_TRUE(playerSpawn);
    Ref<StickmanArcherCharacter> player = playerSpawn->getComponent<StickmanUpdater>()->stickman;
    ASSERT_TRUE(player && player->archer());
    Ref<DragConsoleController> drag =
        Scenes::find("Canvas/Player/Panel/DragControl")->getComponent<DragConsoleController>();
    ASSERT_TRUE(drag);
    BowGuideController* guide = player->archer()->guide();
    ASSERT_NE(guide, nullptr) << "the duel's player carries the dotted preview";
    drag->showGuide = true;

    auto* spawner = Scenes::find("Canvas/ComputerSpawner")->getComponent<AutomaticSpawnController>();
    ASSERT_TRUE(spawner && spawner->currentStickman);
    // Kept to recognise the replacement: the loop below ends when the spawner's current clone is
    // no longer this one.
    Ref<Transform> firstClone = spawner->currentStickman;
    Ref<StickmanArcherCharacter> opponent = firstClone->getComponent<StickmanUpdater>()->stickman;
    ASSERT_TRUE(opponent && opponent->archer());
    // The body is held apart from its character because a dead fighter's body leaves the
    // character's root. This reference still leads to the ragdoll's bones when they are counted.
    Ref<StickmanArcherController> opponentBody = opponent->archer();

    std::vector<bool> perfect;
    // Results are kept in the order of the shots, so front() belongs to the first pull, the one
    // made with the guide on.
    drag->onPerfectGuideShot.add([&](bool p) { perfect.push_back(p); });
    int playerShots = 0;
    player->archer()->OnArrowShoot.add([&] { ++playerShots; });

    // The line and previews show only for a while, so the loop keeps the largest value or a flag
    // that stays set, and the checks come after it.
    float widestLine = 0;
    size_t mostDots = 0;
    bool guideShotShown = false;
    // -1 stands for "not yet": it makes the loop record each time once, and the asserts below tell
    // it from a real time.
    double deathTime = -1, replacedTime = -1;
    int ragdollBones = 0;
    // Runs for at most 60 * 14 = 840 frames, which is 14 s at 60 frames a second, and stops early
    // once the replacement is seen.
    for (int frame = 0; frame < 60 * 14 && replacedTime < 0; ++frame) {
        World::get().stepFrames(1);
        // Tested after the frame has been stepped, so the guide is still on during the release in
        // frame 70 and off for the later drags.
        if (Time::frameCount() == kFirstRelease) drag->showGuide = false;
        // Frame 62 lies 8 frames before the release, while the finger is still pulling.
        if (Time::frameCount() == kFirstRelease - 8)
            if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
                render::saveScreenshot(std::filesystem::path(keep) / "duel_drag.png");
        if (drag && drag->line && drag->line->gameObject()->activeInHierarchy())
            widestLine = std::max(widestLine, drag->line->rect().width);
        if (guide->gameObject()->activeInHierarchy()) {
            size_t shown = 0;
            // Counts the dots visible together in this one frame; an empty entry adds nothing. The
            // maximum is therefore never a sum over several frames.
            for (const auto& d : guide->_dots) shown += d && d->gameObject()->activeInHierarchy();
            mostDots = std::max(mostDots, shown);
        }
        guideShotShown = guideShotShown ||
                         (drag && drag->guideView && drag->guideView->gameObject()->activeInHierarchy());
        // Only the first frame that finds the body dead or gone sets the time. It is read after
        // the step, so it can be late by a frame at most, well inside the 0.05 s allowed below.
        if (deathTime < 0 && !(opponentBody && opponentBody->alive)) deathTime = Time::time();
        // Counted half a second after the death, when the body has turned ragdoll and the
        // replacement is still to come: a death at 5.0 s is looked at from 5.5 s, the new opponent
        // is due at 7.0 s. A count above 0 is not taken again.
        if (deathTime >= 0 && ragdollBones == 0 && Time::time() >= deathTime + 0.5 && opponentBody) {
            for (Rigidbody2D* rb : opponentBody->getComponentsInChildren<Rigidbody2D>(false))
                ragdollBones += rb->bodyType() == RigidbodyType2D::Dynamic;
        }
        if (spawner->currentStickman.get() != firstClone.get()) replacedTime = Time::time();
    }

    EXPECT_GT(widestLine, 60.0f) << "the pull line shows while dragging";
    EXPECT_EQ(mostDots, static_cast<size_t>(guide->numberOfDot)) << "the guide's dots show while it is on";
    EXPECT_TRUE(guideShotShown) << "the guide shot's own preview shows too";
    // Has to stop the test, since front() must not be called on an empty vector.
    ASSERT_FALSE(perfect.empty());
    EXPECT_TRUE(perfect.front()) << "the first pull, close to the guide vector, snapped onto it";
    EXPECT_GE(playerShots, 1);
    ASSERT_GE(deathTime, 0) << "the computer archer survived " << playerShots << " shots";
    EXPECT_GE(ragdollBones, 14) << "the dead opponent falls as a ragdoll";
    EXPECT_TRUE(player->archer() && player->archer()->alive) << "the player was shot first";
    // Stops the test before the subtraction: with replacedTime still at -1 the difference would
    // mean nothing.
    ASSERT_GE(replacedTime, 0) << "no replacement opponent";
    EXPECT_NEAR(replacedTime - deathTime, 2.0, 0.05);
    StickmanUpdater* next = spawner->currentStickman->getComponent<StickmanUpdater>();
    ASSERT_TRUE(next && next->stickman && next->stickman->archer());
    EXPECT_TRUE(next->stickman->archer()->alive);
    EXPECT_TRUE(next->gameObject()->getComponent<AutomaticStickmanController>()) << "the replacement shoots back";
    EXPECT_EQ(spawner->score, 1);
}

TEST_F(DuelDragPlay, TheProgramPlaysTheScriptHeadless) {
    // As `volleyclash --headless --scene DuelTest --input-script tests/play/duel_kill.script` runs it.
    const std::filesystem::path shot = dir_ / "drag.png";
    // Save data and picture both go to the test's own folder. The 10.5 s must be long enough for
    // the whole script, which the pending count below checks.
    CommandLine cl = CommandLine::parse({"--headless", "--scene", "DuelTest", "--seconds", "10.5", "--seed", "7",
                                         "--input-script", scriptFile().string(), "--data-dir", dir_.string(),
                                         "--screenshot", shot.string()});
    ASSERT_TRUE(cl.error.empty()) << cl.error;
    World::get().reset();
    // Starts before runGame, so errors logged during start-up count as well as those during play.
    LogCapture log;
    ASSERT_EQ(runGame(cl), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(InputScript::pendingCount(), 0) << "the whole script was played";
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

} // namespace
