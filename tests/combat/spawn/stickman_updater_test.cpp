// The spawn point with the authored fighter templates: the fighter it makes (weapon row, facing,
// side layers, flags), what it relays (hits, health changes with their kind, death) and what it
// refuses (a template that does not exist).
#include "support/game_setup.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_armor_update.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/weapon_generator.h"
#include "modes/playing_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/store/preference_store.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

// Tests configure a spawn point through spawn() and then act on the fighter it made. The templates
// are loaded by name, so the values checked here, such as a health of 100 or the axe's timing,
// come from their content and change with it.
class SpawnPoint : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        // The store is closed and both wallet lists are reset, so that what an earlier test stored
        // does not reach the fighters made here.
        PreferenceStore::close();
        WeaponPref::resetForTests();
        ShopArmorList::resetForTests();
        PlayingSceneController::resetStatics();
        Resources::setStrict(true);
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        World::get().reset();
        Resources::setStrict(false);
    }

    /// A spawn point made inactive, set up by `configure`, then activated (its set-up runs).
    StickmanUpdater* spawn(const std::string& name, bool right, bool normal,
                           const std::function<void(StickmanUpdater&)>& configure = {}) {
        // Activation runs the set-up within the call and announces the fighter at once. A listener
        // for onInitialized must therefore be added in configure; one added to the returned
        // updater comes too late.
        GameObject* go = GameObject::create("Spawn", canvas, true);
        go->setActive(false);
        auto* updater = go->addComponent<StickmanUpdater>();
        updater->stickmanName = name;
        updater->watchRight = right;
        updater->normalType = normal;
        // The default is an empty function, and calling that would throw.
        if (configure) configure(*updater);
        go->setActive(true);
        return updater;
    }

    // Frames of 1/60 s, so step(30) is half a second.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) World::get().step(1.0f / 60.0f);
    }

    GameObject* canvas = nullptr;
};

TEST_F(SpawnPoint, MakesTheFighterOfItsTemplateFacingAndSide) {
    // The weapon number, body scale and layer are the results expected from the first three
    // fields.
    struct Case {
        const char* name;
        bool right;
        bool normal;
        int weaponID;
        float xScale;
        int layer;
    } cases[] = {
        {"StickmanArcher_M", true, true, 0, 1.0f, 8},
        {"StickmanArcher", false, false, 0, -1.0f, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ready = 0;
        StickmanUpdater* updater = spawn(c.name, c.right, c.normal, [&](StickmanUpdater& u) {
            // Adds one only if the announced updater is this very component, so the count also
            // checks the argument. The captured reference outlives configure because it names the
            // component itself.
            u.onInitialized.add([&](StickmanUpdater* who) { ready += who == &u; });
        });
        // No frame has been stepped: the fighter exists as soon as the spawn point is active.
        ASSERT_TRUE(updater->stickman);
        StickmanArcherCharacter* fighter = updater->stickman.get();
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(fighter->weaponID, c.weaponID);
        // Directly below the spawn point with no offset, so placing the spawn point places the
        // fighter.
        EXPECT_EQ(fighter->gameObject()->parent(), updater->gameObject());
        EXPECT_EQ(fighter->transform()->localPosition(), (Vec3{0, 0, 0}));
        ASSERT_TRUE(fighter->archer());
        // Facing is a mirrored scale on the body, so a left-facing fighter has -1 here.
        EXPECT_EQ(fighter->archer()->transform()->localScale().x, c.xScale);
        EXPECT_EQ(fighter->archer()->StickmanPrefab, c.name);
        // Every collider of the fighter is on its side's layer, none left on the template's.
        for (Collider2D* col : fighter->getComponentsInChildren<Collider2D>(false))
            EXPECT_EQ(col->gameObject()->layer(), c.layer) << col->gameObject()->name();
    }
}

TEST_F(SpawnPoint, AFighterAlreadyBelowIsUsedAsItIs) {
    GameObject* go = GameObject::create("Spawn", canvas, true);
    go->setActive(false);
    Ref<GameObject> source = Resources::load<GameObject>("StickmanArcher");
    ASSERT_TRUE(source);
    // Placed while the spawn point is inactive, so the fighter is there before the set-up looks
    // for one.
    GameObject* placed = instantiate(source.get(), go);
    // A mark: the number survives only if this fighter is adopted and its weapon is not set again.
    placed->getComponent<StickmanArcherCharacter>()->weaponID = 7;
    auto* updater = go->addComponent<StickmanUpdater>();
    updater->stickmanName = "StickmanArcher";
    go->setActive(true);
    EXPECT_EQ(updater->stickman.get(), placed->getComponent<StickmanArcherCharacter>());
    // One child means that no second fighter was made beside it.
    EXPECT_EQ(go->childCount(), 1);
    EXPECT_EQ(updater->stickman->weaponID, 7);
}

TEST_F(SpawnPoint, AMissingTemplateMakesNoFighterButStillAnnounces) {
    // Has to exist before spawn(), because the error is logged during activation.
    LogCapture log;
    int ready = 0;
    StickmanUpdater* updater = spawn("NoSuchFighter", true, true, [&](StickmanUpdater& u) {
        u.onInitialized.add([&](StickmanUpdater*) { ++ready; });
    });
    // Announced without a fighter, so a listener must check the updater's stickman before using
    // it.
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(updater->stickman);
    EXPECT_EQ(updater->gameObject()->childCount(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchFighter"));
}

TEST_F(SpawnPoint, RelaysHealthChangesWithTheirKindAndTheDeath) {
    // Keeps each relayed change in order, so that the kinds and values can be compared after the
    // blows.
    struct Change {
        float current, maximum;
        StickmanArcherCharacter::HealthChangeType kind;
    };
    std::vector<Change> changes;
    int deaths = 0;
    StickmanUpdater* updater = spawn("StickmanArcher", true, true, [&](StickmanUpdater& u) {
        // Half a second is 30 frames, which the two waits at the end lie on either side of.
        u.onDieDestroyTime = 0.5f;
        u.onHealthChange.add([&](float c, float m, StickmanArcherCharacter::HealthChangeType k) {
            changes.push_back({c, m, k});
        });
        u.onDie.add([&] { ++deaths; });
    });
    ASSERT_TRUE(updater->stickman);
    step(2);
    StickmanArcherCharacter* fighter = updater->stickman.get();
    // A reference rather than a plain pointer, because the body is destroyed during the test and
    // this turns false instead of dangling.
    Ref<StickmanArcherController> body = fighter->archer();

    // A change made on the health itself, before any was recorded, counts as damage.
    fighter->health->addHealth(-10);
    // The cast gives the null a type and so picks the overload that takes a collision. Health goes
    // from 100 to 90 by the direct change and to 60 by this blow.
    fighter->beHit(30, static_cast<const Collision2D*>(nullptr));
    // Stops the test if a change is missing, so the indexing below stays in range.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].kind, StickmanArcherCharacter::HealthChangeType::damage);
    EXPECT_FLOAT_EQ(changes[1].current, 60.0f);
    EXPECT_FLOAT_EQ(changes[1].maximum, 100.0f);

    // More than the 60 left. The death is relayed within the call, before another frame.
    fighter->beHit(100, static_cast<const Collision2D*>(nullptr));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(body->alive);
    // 20 frames are 0.33 s, short of the destroy time. With the next 30 it is 0.83 s, past it.
    step(20);
    EXPECT_TRUE(body) << "the body stays until its destroy time";
    step(30);
    EXPECT_FALSE(body) << "the body is gone after onDieDestroyTime";
}

TEST_F(SpawnPoint, AnImmortalFightersDeathIsRelayedButItsBodyStays) {
    int deaths = 0;
    StickmanUpdater* updater = spawn("StickmanArcher", true, true, [&](StickmanUpdater& u) {
        // With no delay, a mortal fighter's body would be gone within the frames stepped below, so
        // its staying is due to the flag.
        u.onDieDestroyTime = 0.0f;
        u.onDie.add([&] { ++deaths; });
    });
    ASSERT_TRUE(updater->stickman);
    // Set after spawn(), since there is no fighter to set it on before activation.
    updater->stickman->immortal = true;
    step(1);
    Ref<StickmanArcherController> body = updater->stickman->archer();
    updater->stickman->beHit(500, static_cast<const Collision2D*>(nullptr));
    step(5);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(body);
    EXPECT_TRUE(body->alive);
}

TEST_F(SpawnPoint, ALeftFacingFighterIsMirroredInItsJointsAndShots) {
    StickmanUpdater* updater = spawn("StickmanArcher", false, false);
    ASSERT_TRUE(updater->stickman);
    step(2);
    StickmanArcherController* body = updater->stickman->archer();
    ASSERT_TRUE(body);

    // A shot at 150 degrees (the mirrored range) leaves the spawn point rotated by -30 degrees
    // with its picture mirrored.
    body->shot(500, 150, Vec3{NAN, NAN, 0});
    ArrowController* arrow = nullptr;
    // The arrow does not leave at once, so this waits up to 120 frames, or two seconds, and stops
    // at the first one in flight. Arrows in another status are passed over.
    for (int i = 0; i < 120 && !arrow; ++i) {
        step(1);
        // Searched from the canvas, as an arrow in flight need not be below the fighter that shot
        // it.
        for (ArrowController* a : canvas->getComponentsInChildren<ArrowController>(false))
            if (a->status == ArrowController::ArrowStatus::simulating) arrow = a;
    }
    ASSERT_TRUE(arrow) << "the left-facing fighter shot";
    EXPECT_LT(arrow->transform()->localScale().x, 0.0f);
    // 150 minus 180 is -30, which reads as 330 on a scale from 0 to 360.
    EXPECT_NEAR(math::eulerZ(arrow->transform()->rotation()), 330.0f, 0.5f);
    // It flies to the left.
    EXPECT_LT(arrow->rigidBody()->velocity().x, 0.0f);

    // At death the rebuilt hinges carry the mirrored limits of the right-facing template.
    GameObject* mirror = GameObject::create("Mirror", canvas, true);
    // A second, living fighter gives the limits to compare with. It is not struck, so its hinges
    // keep what the template gave them.
    mirror->setActive(false);
    auto* reference = mirror->addComponent<StickmanUpdater>();
    reference->stickmanName = "StickmanArcher";
    mirror->setActive(true);
    step(1);
    updater->stickman->beHit(500, static_cast<const Collision2D*>(nullptr));
    step(2);
    for (HingeJoint2D* hinge : body->getComponentsInChildren<HingeJoint2D>(false)) {
        // Hinges that are switched off take no part in the fallen body and are not compared.
        if (!hinge->enabled()) continue;
        // The same part is found by its path below the body. The search starts at the other
        // fighter's root, hence the "Stickman/" in front.
        GameObject* twin = reference->stickman->gameObject()->findChild(
            "Stickman/" + StickmanArmorUpdate::GetGameObjectPath(hinge->gameObject(), body->gameObject()));
        ASSERT_TRUE(twin) << hinge->gameObject()->name();
        HingeJoint2D* right = twin->getComponent<HingeJoint2D>();
        // Mirroring swaps the two ends and turns their signs: limits of -10 and 40 on the right
        // become -40 and 10 on the left.
        EXPECT_NEAR(hinge->limits().min, -right->limits().max, 1e-3f) << hinge->gameObject()->name();
        EXPECT_NEAR(hinge->limits().max, -right->limits().min, 1e-3f) << hinge->gameObject()->name();
    }
}

TEST_F(SpawnPoint, ASkillWeaponSwapKeepsAPausedGamePausedAndSwapsBack) {
    StickmanUpdater* updater = spawn("StickmanArcher", true, true);
    ASSERT_TRUE(updater->stickman);
    step(2);
    StickmanArcherController* body = updater->stickman->archer();
    body->SkillStickmanPrefab = "StickmanAxe";
    // Counted with inactive parts included, as the number to return to after the swap back.
    const int bowParts = static_cast<int>(body->getComponentsInChildren<WeaponGenerator>(true).size());

    // The time scale is shared by the process, so it goes back to 1 before the next step.
    Time::setTimeScale(0.0f);
    // This flag is the request. UpdateWeapon() acts on it and records the weapon really in use in
    // CurrentSpecialControllableSkill.
    body->SpecialControllableSkill = true;
    body->UpdateWeapon();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the swap must not unpause the game";
    EXPECT_TRUE(body->CurrentSpecialControllableSkill);
    Time::setTimeScale(1.0f);
    step(1); // the old weapon parts go at the end of the frame
    EXPECT_FLOAT_EQ(body->arrowLoadingTime, 0.35f) << "the axe's timing came with its parts";
    for (WeaponGenerator* point : body->getComponentsInChildren<WeaponGenerator>(true))
        EXPECT_FALSE(point->Destroyed) << "only the axe's points are left";

    // Back to the fighter's own weapon; a template that does not exist changes nothing.
    body->SpecialControllableSkill = false;
    body->UpdateWeapon();
    step(1);
    EXPECT_FALSE(body->CurrentSpecialControllableSkill);
    // The axe's points have gone with the frame, so the count is the bow's again and nothing has
    // piled up.
    EXPECT_EQ(static_cast<int>(body->getComponentsInChildren<WeaponGenerator>(true).size()), bowParts);
    body->SkillStickmanPrefab = "NoSuchWeapon";
    LogCapture log;
    body->SpecialControllableSkill = true;
    body->UpdateWeapon();
    // The request stays set although the swap failed, so the two flags differ. Code that needs the
    // weapon in hand must read this one.
    EXPECT_FALSE(body->CurrentSpecialControllableSkill);
    EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchWeapon"));
}

} // namespace
