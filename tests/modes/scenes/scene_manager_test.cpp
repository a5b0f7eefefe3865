// The scene switcher: which scene each operation opens, the time scale after it, the trial's
// indices reaching the trial scene, the restart of the current scene (a paused game included)
// and a scene the build lacks.
#include "support/game_setup.h"

#include "modes/pause_menu_controller.h"
#include "modes/scene_manager.h"
#include "modes/trial_scene_controller.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using engine::GameObject;
using engine::Scenes;
using engine::Time;
using engine::World;

namespace {

// The scenes the build holds. The names are compared as exact strings with what each operation
// asks for, so the spelling "CampainScene" has to stay as it is.
const std::vector<std::string> kBuild = {"Splash",      "StartScene",   "PlayingScene", "PlayingSceneRight",
                                         "WeaponTrial", "CampainScene", "TwoPlayer",    "OnlinePlay",
                                         "Spin Reward"};

/// Builds every scene as one object named after it; "TwoPlayer" also holds an open pause panel.
/// Records each build with the trial indices as they were when the scene's objects were made.
struct BuiltScene {
    std::string name;
    // Copied while the scene is being built, so a test can tell indices set before the build from
    // indices set only by the time it looks.
    int weaponID, armorID;
};
// Filled by the builder in load order and shared with the tests. It is cleared around each test,
// so built[0] is the first scene that the running test loaded.
std::vector<BuiltScene> built;

// The root object carries the scene's name, which lets the tests find it with Scenes::find(scene)
// and reach the panel as "TwoPlayer/PausePanel".
bool buildTestScene(engine::Scene&, const std::string& name) {
    built.push_back({name, TrialSceneController::weaponID, TrialSceneController::armorID});
    engine::GameObject* root = engine::GameObject::create(name);
    if (name == "TwoPlayer") engine::GameObject::create("PausePanel", root)->addComponent<PauseMenuController>();
    return true;
}

class SceneManagerTest : public testing::Test {
protected:
    // Puts back the static state that the tests change: the store, the trial indices, the build
    // list and the builder. A test may therefore install its own list or builder without restoring
    // it afterwards.
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        engine::PreferenceStore::close(); // in memory, empty
        TrialSceneController::resetStatics();
        Scenes::setBuildList(kBuild);
        Scenes::setBuilder(buildTestScene);
        built.clear();
    }
    void TearDown() override {
        World::get().reset();
        built.clear();
    }
    // An operation only requests a load, so a test has to run one frame before the new scene is
    // active.
    void frame() { World::get().step(1.0f / 60.0f); }
};

TEST_F(SceneManagerTest, EachOperationOpensItsSceneWithTheTimeScaleBackAtOne) {
    // trialScene takes two indices, so a lambda supplies them to fit the argument-free signature;
    // the other operations are stored directly.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {SceneManager::startMenu, "StartScene"},
        {SceneManager::playingScene, "PlayingScene"},
        {[] { SceneManager::trialScene(3, 0); }, "WeaponTrial"},
        {SceneManager::twoPlayer, "TwoPlayer"},
        {SceneManager::CampaignPlay, "CampainScene"},
        {SceneManager::onlinePlay, "OnlinePlay"},
        {SceneManager::spin, "Spin Reward"},
    };
    for (const auto& [operation, scene] : cases) {
        SCOPED_TRACE(scene);
        // Each case starts from a known scene with time stopped. The reset to 1 is then visible,
        // and nothing carries over from the case before, such as the pause left by "TwoPlayer".
        World::get().newEmptyScene("Before");
        Time::setTimeScale(0.0f);
        operation();
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "memory is freed before the load is asked for";
        EXPECT_EQ(Scenes::activeName(), "Before") << "the load happens at the end of the frame";
        frame();
        EXPECT_EQ(Scenes::activeName(), scene);
        EXPECT_EQ(Scenes::activeIndex(), Scenes::buildIndexOf(scene));
        EXPECT_TRUE(Scenes::find(scene));
        // The builder gives "TwoPlayer" an open pause panel, which stops time again during the
        // load, so a scale of 1 holds after the frame only for the other scenes.
        if (scene != "TwoPlayer") {
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        }
    }
}

TEST_F(SceneManagerTest, PlayingSceneFollowsTheStoredControlHand) {
    SceneManager::playingScene();
    frame();
    EXPECT_EQ(Scenes::activeName(), "PlayingScene") << "no stored hand reads as left";

    // Switching to the right hand and back shows that the stored value is read on each call and
    // not kept from the first one.
    GamePref::setLeftHand(false);
    SceneManager::playingScene();
    frame();
    EXPECT_EQ(Scenes::activeName(), "PlayingSceneRight");

    GamePref::setLeftHand(true);
    SceneManager::playingScene();
    frame();
    EXPECT_EQ(Scenes::activeName(), "PlayingScene");
}

TEST_F(SceneManagerTest, TrialIndicesAreSetBeforeTheTrialSceneIsBuiltAndStayUntilTheNextTrial) {
    SceneManager::trialScene(4, 0);
    EXPECT_EQ(TrialSceneController::weaponID, 4);
    EXPECT_EQ(TrialSceneController::armorID, 0);
    frame();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].name, "WeaponTrial");
    EXPECT_EQ(built[0].weaponID, 4);
    EXPECT_EQ(built[0].armorID, 0);

    SceneManager::startMenu();
    frame();
    // The menu is the active scene by now, so this builds "StartScene" a second time.
    SceneManager::resetCurrentScene();
    frame();
    EXPECT_EQ(TrialSceneController::weaponID, 4) << "other loads leave the trial's indices alone";

    SceneManager::trialScene(0, 7);
    frame();
    // The four builds are WeaponTrial, StartScene, StartScene again and WeaponTrial, so the second
    // trial is at index 3.
    ASSERT_EQ(built.size(), 4u);
    EXPECT_EQ(built[3].weaponID, 0);
    EXPECT_EQ(built[3].armorID, 7);
}

TEST_F(SceneManagerTest, RestartLoadsTheActiveSceneAgainWithoutTouchingTheTimeScale) {
    SceneManager::CampaignPlay();
    frame();
    // A half-speed scale is neither paused nor normal, so a restart that set 0 or 1 would show up.
    Time::setTimeScale(0.5f);
    SceneManager::resetCurrentScene();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    frame();
    EXPECT_EQ(Scenes::activeName(), "CampainScene");
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[1].name, "CampainScene");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the restart frees nothing and resets nothing";
}

TEST_F(SceneManagerTest, RestartOfAPausedGameRunsAtNormalSpeedAgain) {
    SceneManager::twoPlayer();
    frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the scene opens with its pause panel shown";
    GameObject* panel = Scenes::find("TwoPlayer/PausePanel");
    ASSERT_TRUE(panel);
    // Hiding the panel resumes time and showing it stops time again. This leaves the game paused
    // for the restart below.
    panel->setActive(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

    // The panel of the old scene goes at the end of this frame and lets time run again; the
    // reloaded scene is built without an open panel so that nothing pauses it once more.
    Scenes::setBuilder([](engine::Scene&, const std::string& name) {
        // The indices play no part in this test, so zeros stand in their place.
        built.push_back({name, 0, 0});
        engine::GameObject::create(name);
        return true;
    });
    SceneManager::resetCurrentScene();
    // The request itself leaves the scale alone: the old panel is still there until the frame
    // ends.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    frame();
    EXPECT_EQ(Scenes::activeName(), "TwoPlayer");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SceneManagerTest, ASceneTheBuildLacksIsLoggedAndNothingChanges) {
    // Replaces the list from SetUp, so "Spin Reward" is no longer a scene that can be loaded.
    Scenes::setBuildList({"StartScene"});
    World::get().newEmptyScene("Current");
    Time::setTimeScale(0.0f);
    // The capture has to exist before the request, or the message about the missing scene would be
    // missed.
    engine::LogCapture log;
    SceneManager::spin();
    frame();
    EXPECT_EQ(Scenes::activeName(), "Current");
    EXPECT_TRUE(built.empty());
    // The scale still goes from 0 to 1, because the operation resets it before it asks for the
    // load; only the active scene stays as it was.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.contains("Spin Reward")) << "the engine names the missing scene";
}

} // namespace
