// The first-run tutorial in the authored endless game, played by touch input on a fresh data
// directory: the steps run in order, each is stored once done, the second game runs none, and
// the player's own hand and weapon come back after the tutorial switched them.
#include "support/play_test.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/effects/boom_controller.h"
#include "combat/items/item_spawn_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "modes/game_play_guide_controller.h"
#include "modes/guide_pref.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr const char* kSteps = "Guide/Tutorial/Steps/";
constexpr const char* kViews = "Guide/Views/";

class TutorialPlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        Resources::setStrict(true);
    }

    static void step(int frames = 1) { World::get().stepFrames(frames); }
    static bool stepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    static bool shown(const std::string& path) {
        GameObject* go = Scenes::active()->find(path);
        return go && go->activeInHierarchy();
    }
    static std::vector<std::string> activeSteps() {
        std::vector<std::string> out;
        for (const char* name : {"AimGuide", "BoomGuide", "SuperDamageGuide"})
            if (shown(std::string(kSteps) + name)) out.emplace_back(name);
        return out;
    }
    static Vec2 screenOf(const std::string& path) {
        GameObject* go = Scenes::active()->find(path);
        EXPECT_TRUE(go) << path;
        if (!go) return {-1, -1};
        RectTransform* r = go->rectTransform();
        return Vec2(r->transformPoint({r->rect().center(), 0}));
    }
    static void tap(Vec2 at) {
        Input::simulateTouchDown(0, at);
        step(2);
        Input::simulateTouchUp(0);
        step(2);
    }
    static bool sent(const char* event) {
        for (const auto& e : services::analytics().sentEvents())
            if (e.name == event) return true;
        return false;
    }

    /// The player's drag control and body.
    static DragConsoleController* drag() { return Scenes::findObjectOfType<DragConsoleController>(); }
    static StickmanArcherController* playerBody() {
        PlayingSceneController* game = PlayingSceneController::instance.get();
        return game && game->player ? game->player->archer() : nullptr;
    }

    /// One pull of the drag control from its centre by `pull` (the shot goes the other way);
    /// none: the pull the aim step prescribes, as the control has it once the drag began.
    static void shoot(std::optional<Vec2> pull = std::nullopt) {
        ASSERT_TRUE(stepUntil([] { return playerBody() && playerBody()->isShootable(); }, 4));
        DragConsoleController* control = drag();
        ASSERT_TRUE(control);
        const Vec2 start(control->rectTransform->transformPoint({control->rectTransform->rect().center(), 0}));
        Input::simulateTouchDown(0, start);
        step(2);
        Input::simulateTouchMove(0, start - pull.value_or(control->guideVector));
        step(3);
        Input::simulateTouchUp(0);
        step(2);
    }
};

TEST_F(TutorialPlay, FirstGameTeachesTheStepsInOrderAndTheSecondGameRunsNone) {
    ASSERT_TRUE(Scenes::loadNow("PlayingScene"));
    step(6);
    // The aim step: the opponent stands still without its archer, the items are away, the
    // guided trajectory is on and the hint shows.
    EXPECT_TRUE(GamePlayGuideController::inGuide);
    EXPECT_EQ(activeSteps(), std::vector<std::string>{"AimGuide"});
    EXPECT_TRUE(shown(std::string(kViews) + "AimingGuideView"));
    EXPECT_TRUE(sent(services::AnalyticsService::EventTutorialBegin));
    auto* spawner = Scenes::findObjectOfType<AutomaticSpawnController>();
    ASSERT_TRUE(spawner);
    EXPECT_TRUE(spawner->forGuide);
    EXPECT_EQ(spawner->gameObject()->getComponentInChildren<AutomaticStickmanController>(false), nullptr);
    EXPECT_TRUE(Scenes::findObjectsOfType<ItemSpawnController>().empty());
    ASSERT_TRUE(drag());
    EXPECT_TRUE(drag()->showGuide);

    // A shot into the ground is a miss: the hint comes back and the step goes on.
    shoot(Vec2{20, -60});
    step(60);
    EXPECT_FALSE(GuidePref::isAimingGuided.getValue());
    EXPECT_TRUE(shown(std::string(kViews) + "AimingGuideView"));
    // The prescribed pull hits the rival.
    shoot();
    ASSERT_TRUE(stepUntil([] { return GuidePref::isAimingGuided.getValue(); }, 4));
    EXPECT_FALSE(drag() && drag()->showGuide) << "the guide goes with the step";

    // Then the explosive: it hangs from the top edge above the player, the hint shows, and a
    // steep full pull sets it off; nobody stands in its blast.
    ASSERT_TRUE(stepUntil([] { return activeSteps() == std::vector<std::string>{"BoomGuide"}; }, 2));
    EXPECT_TRUE(shown(std::string(kViews) + "BoomGuideView"));
    BoomController* explosive = Scenes::findObjectOfType<BoomController>();
    ASSERT_TRUE(explosive);
    const Ref<GameObject> boom = explosive->gameObject();
    EXPECT_FLOAT_EQ(boom->transform()->position().x, playerBody()->transform()->position().x);
    EXPECT_TRUE(boom->findChild("Barrel")->activeInHierarchy());
    EXPECT_FALSE(boom->findChild("Exploder")->activeInHierarchy());
    // A flat shot passes under it.
    shoot(Vec2{170, 40});
    step(90);
    EXPECT_FALSE(explosive->exploded);
    EXPECT_FALSE(GuidePref::isBoomGuided.getValue());
    const float full = drag()->maximumDragDistance;
    shoot(Vec2{full, full} * 0.7071f);
    ASSERT_TRUE(stepUntil([&] { return explosive->exploded; }, 3)) << "the steep shot reaches the barrel";
    EXPECT_TRUE(GuidePref::isBoomGuided.getValue());
    EXPECT_FALSE(shown(std::string(kViews) + "BoomGuideView"));
    EXPECT_FALSE(boom->findChild("Barrel")->activeInHierarchy()) << "the barrel goes up in the blast";
    EXPECT_TRUE(boom->findChild("Exploder")->activeInHierarchy());
    EXPECT_TRUE(boom->findChild("Image")->activeInHierarchy());
    EXPECT_TRUE(PlayingSceneController::instance->playerAlive) << "the player stands clear of the blast";
    step(70);
    EXPECT_FALSE(boom) << "the spent explosive goes after a second";

    // Then the super damage item.
    ASSERT_TRUE(stepUntil([] { return activeSteps() == std::vector<std::string>{"SuperDamageGuide"}; }, 6));
    const std::string view = std::string(kViews) + "SuperDamageGuideView";
    EXPECT_TRUE(shown(view));
    // A shot while the view is still open does not count; closing it over the item and then
    // shooting does.
    shoot(Vec2{60, 40});
    step(10);
    EXPECT_FALSE(GuidePref::isItemGuided.getValue());
    tap(screenOf(view + "/CloseArea"));
    EXPECT_FALSE(shown(view));
    shoot(Vec2{60, 40});
    ASSERT_TRUE(stepUntil([] { return GuidePref::isItemGuided.getValue(); }, 2));

    // The congratulation 0.8 s later; the tutorial object switches itself off.
    ASSERT_TRUE(stepUntil([] { return shown("Guide/CongratulationView"); }, 2));
    EXPECT_FALSE(shown("Guide/Tutorial"));
    EXPECT_FALSE(GamePlayGuideController::inGuide);
    EXPECT_EQ(PreferenceStore::getInt("firstTimePlay", 0), 1);
    EXPECT_TRUE(sent(services::AnalyticsService::EventTutorialComplete));
    EXPECT_FALSE(spawner->forGuide) << "the opponents shoot again";
    EXPECT_FALSE(Scenes::findObjectsOfType<ItemSpawnController>().empty()) << "the items are back";

    // The second game: the tutorial turns itself off about two frames in and shows nothing.
    services::analytics().clearSentEvents();
    ASSERT_TRUE(Scenes::loadNow("PlayingScene"));
    step(4);
    EXPECT_FALSE(shown("Guide/Tutorial"));
    EXPECT_TRUE(activeSteps().empty());
    EXPECT_FALSE(GamePlayGuideController::inGuide);
    EXPECT_FALSE(sent(services::AnalyticsService::EventTutorialComplete));
    EXPECT_FALSE(shown("Guide/CongratulationView"));
    auto* live = Scenes::findObjectOfType<AutomaticSpawnController>();
    ASSERT_TRUE(live);
    EXPECT_FALSE(live->forGuide);
}

TEST_F(TutorialPlay, ThePlayersOwnHandAndWeaponComeBackWhenTheTutorialIsLeftOrEnds) {
    // A right-handed player with a thrown weapon starts the first game.
    GamePref::setLeftHand(false);
    WeaponPref::weapons()[3].buy(true);
    WeaponPref::weapons()[3].setActive();
    ASSERT_TRUE(Scenes::loadNow("PlayingSceneRight"));
    // The aim step wants the bow on the left: the game is reloaded so.
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "PlayingScene"; }, 1));
    step(6);
    EXPECT_EQ(activeSteps(), std::vector<std::string>{"AimGuide"});
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 0);
    EXPECT_TRUE(GamePref::isLeftHand());

    // Leaving for the menu in the middle of the step gives the player their settings back.
    PlayingSceneController::instance->toStartMenu();
    step(2);
    EXPECT_EQ(Scenes::activeName(), "StartScene");
    EXPECT_FALSE(GamePref::isLeftHand());
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 3);

    // The next game switches again and, at the end of the pass, puts them back as well.
    GuidePref::isBoomGuided.setValue(true);
    GuidePref::isItemGuided.setValue(true);
    ASSERT_TRUE(Scenes::loadNow("PlayingSceneRight"));
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "PlayingScene"; }, 1));
    step(6);
    EXPECT_EQ(activeSteps(), std::vector<std::string>{"AimGuide"});
    shoot();
    ASSERT_TRUE(stepUntil([] { return GuidePref::isAimingGuided.getValue(); }, 4));
    ASSERT_TRUE(stepUntil([] { return !shown("Guide/Tutorial"); }, 3));
    EXPECT_FALSE(GamePref::isLeftHand());
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 3);
    EXPECT_EQ(Scenes::activeName(), "PlayingScene") << "this game goes on as it is";
}

} // namespace
