/*
 * Gives each test a fresh world to fight in and the means to put fighters in it. The suite hook
 * fills the type registry, then the set-up before each test empties the world, resets the static
 * state and builds the canvas under which spawn points are placed by default. A test spawns, lets
 * frames pass, and then looks at the fighters. The statics outlive a single test, so the order of
 * reset first and canvas last has to stay.
 */
#pragma once
// Shared set-up of the control and computer-archer tests: every type registered (the duel's new
// components too, until the application's table lists them), the project's settings, clean
// statics, a reference canvas, and fighters made from the authored templates by spawn points.
#include "support/game_setup.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/bow_guide_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/control/hand_control_button.h"
#include "combat/control/line_drawer.h"
#include "combat/control/movable_object.h"
#include "combat/control/stickman_mover.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/register_combat_types.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/playing_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/store/preference_store.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace duel {

// Looks the name up before adding it, so suites that share one process can run their set-up again.
// A name already present keeps its first registration.
template <class T>
void registerOnce(const char* name) {
    if (!engine::TypeRegistry::instance().find(name)) engine::TypeRegistry::instance().add<T>(name);
}

class DuelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::installGameOnce();
        registerCombatTypes(engine::TypeRegistry::instance());
        // These come after registerCombatTypes, so a name that call has already added is found and
        // skipped.
        registerOnce<DragConsoleController>("DragConsoleController");
        registerOnce<LineDrawer>("LineDrawer");
        registerOnce<HandControlButton>("HandControlButton");
        registerOnce<AutomaticStickmanController>("AutomaticStickmanController");
        registerOnce<AutomaticSpawnController>("AutomaticSpawnController");
        registerOnce<StickmanMover>("StickmanMover");
        registerOnce<BowGuideController>("BowGuideController");
        registerOnce<MovableObject>("MovableObject");
    }

    void SetUp() override {
        // A failed load ends SetUp here, and the test body is then not run.
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        engine::World::get().reset();
        engine::PreferenceStore::close();
        WeaponPref::resetForTests();
        PlayingSceneController::resetStatics();
        AutomaticStickmanController::resetStatics();
        ArrowController::resetStatics();
        engine::Time::setTimeScale(1.0f);
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::seed(12345);
        engine::Resources::setStrict(true);
        // Built after the world reset, which would otherwise take the canvas away again.
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::setStrict(false);
        AutomaticStickmanController::resetStatics();
    }

    /// A spawn point at `position` (world), made inactive, set up by `configure`, then activated.
    StickmanUpdater* spawn(const std::string& templateName, engine::Vec2 position, bool right, bool normal,
                           const std::function<void(StickmanUpdater&)>& configure = {},
                           engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::create("Spawn", parent ? parent : canvas, true);
        // Kept inactive while the fields are filled in, so the updater comes to life with its
        // template name, facing and type already set.
        go->setActive(false);
        go->transform()->setPosition({position, 0});
        auto* updater = go->addComponent<StickmanUpdater>();
        updater->stickmanName = templateName;
        updater->watchRight = right;
        updater->normalType = normal;
        // Runs after the three assignments, so a test can override them as well as set further
        // fields.
        if (configure) configure(*updater);
        go->setActive(true);
        return updater;
    }

    static void step(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::World::get().step(dt);
    }

    /// Kills a fighter through its health, as a deadly hit would.
    static void kill(StickmanArcherCharacter* fighter) {
        // A failed assertion returns from this helper alone; the calling test goes on.
        ASSERT_NE(fighter, nullptr);
        ASSERT_TRUE(fighter->health);
        fighter->health->addHealth(-100000.0f);
    }

    engine::GameObject* canvas = nullptr;
};

} // namespace duel
