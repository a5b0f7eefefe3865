/*
 * Gives each test a fresh world and the pieces to fill it. SetUp() resets the engine state and
 * makes the canvas, makeFighter() or rectObject() put objects below it, and frames() or seconds()
 * advance the world in steps of 1/60 s. Nothing moves between those calls, so a test can read the
 * state exactly as a call left it. The world owns the objects while the fixture owns the clips,
 * and TearDown() empties the world before the clips are freed.
 */
#pragma once
// Shared set-up of the fighter body tests: every type registered, the engine areas installed
// headless, the project's settings (gravity, layers), a duel canvas, and a small fighter built in
// code: a root with its health, a body with a clip player holding code-made clips, a rig, and
// two weapon looks (normal and super arrow) whose spawn points throw the authored arrow.
#include "combat/body/stickman_archer_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/weapon_generator.h"
#include "combat/templates/weapon_identifier.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "shop/archievement_list.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace bodytest {

// NaN is unequal to everything, itself included, so comparing a position with this constant by ==
// can never succeed; a check has to use isnan on x or y. The z part is an ordinary 0.
inline const engine::Vec3 kNoDestination{std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::quiet_NaN(), 0};

class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        // A fatal failure here leaves SetUp() early and the test body is skipped, though
        // TearDown() still runs.
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        // Must come before the canvas is made, since a reset afterwards would take the new canvas
        // with it.
        engine::World::get().reset();
        engine::Resources::setStrict(true);
        // The time scale is shared by the whole process, so a value left by an earlier test would
        // change how far each step goes.
        engine::Time::setTimeScale(1.0f);
        ArrowController::resetStatics();
        ArchievementList::resetStatics();
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        // Destroys the fighters while `clips_` is still alive: the fixture's members go only after
        // TearDown(), so no clip player outlives a clip it refers to.
        engine::World::get().reset();
        // Strict loading was turned on for this test only; it is global and would otherwise carry
        // over to other fixtures.
        engine::Resources::setStrict(false);
        ArrowController::resetStatics();
        ArchievementList::resetStatics();
    }

    // Owned by the world and made anew for each test. It is invalid after any World reset, so a
    // test that resets must also replace it.
    engine::GameObject* canvas = nullptr;

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::get().step(1.0f / 60.0f);
    }
    static void seconds(float s) { engine::World::get().stepSeconds(s, 1.0f / 60.0f); }

    /// A clip owned by the test, `length` seconds, posing nothing.
    engine::AnimationClip* clip(const std::string& name, float length, engine::WrapMode mode = engine::WrapMode::Once) {
        auto c = std::make_unique<engine::AnimationClip>(name);
        c->length = length;
        c->wrapMode = mode;
        // The vector holds pointers to the clips, so when it grows the clips themselves stay put
        // and addresses handed out earlier remain valid.
        clips_.push_back(std::move(c));
        return clips_.back().get();
    }

    // `pos` is the anchored position, measured from the parent's anchor and not in world units;
    // world places have to be read from the transform.
    static engine::GameObject* rectObject(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                                          engine::Vec2 size) {
        engine::GameObject* go = engine::GameObject::create(name, parent, true);
        go->rectTransform()->setSizeDelta(size);
        go->rectTransform()->setAnchoredPosition(pos);
        return go;
    }

    static engine::RectTransform* arrowTemplate() {
        engine::Ref<engine::GameObject> tmpl = engine::Resources::load<engine::GameObject>("Projectiles/Arrow");
        // A non-fatal check, because a function that returns a value cannot use ASSERT. On failure
        // the caller receives null and the test goes on, already marked as failed.
        EXPECT_TRUE(tmpl) << "the arrow template did not load";
        return tmpl ? tmpl->rectTransform() : nullptr;
    }

    // Pointers into the world, not owned. Without looks, `normalLook`, `superLook` and
    // `superPoint` stay null and `normalPoints` stays empty.
    struct Fighter {
        engine::GameObject* root = nullptr;
        StickmanArcherCharacter* character = nullptr;
        HealthController* health = nullptr;
        engine::GameObject* bodyObject = nullptr;
        StickmanArcherController* body = nullptr;
        engine::Animation* anim = nullptr;
        engine::GameObject* normalLook = nullptr;
        engine::GameObject* superLook = nullptr;
        std::vector<WeaponGenerator*> normalPoints;
        WeaponGenerator* superPoint = nullptr;
    };

    // The defaults describe a right-facing fighter with one straight normal shot. A negative
    // `bodyScaleX` mirrors the body, and each entry of `normalOffsets` adds a spawn point with
    // that angle.
    struct FighterOptions {
        engine::Vec2 position{400, 200};
        float bodyScaleX = 1.0f;
        int layer = 8; // "StickmanA"
        std::vector<float> normalOffsets{0.0f};
        float shotLength = 0.5f;
        float delayShot = 1.0f;
        float arrowLoadingTime = 1.0f;
        bool withLooks = true;
    };

    /// Root "Fighter" (character, child "Health") → body "Stickman" (clip player, rig, body) →
    /// looks "Bow" (identifier 0, one spawn point per offset) and "SuperBow" (identifier 1).
    Fighter makeFighter(const FighterOptions& o) {
        Fighter f;
        f.root = rectObject("Fighter", canvas, o.position, {100, 180});
        f.root->setLayer(o.layer);
        engine::GameObject* healthObject = rectObject("Health", f.root, {0, 100}, {80, 8});
        rectObject("Top", healthObject, {0, 0}, {80, 8});
        f.health = healthObject->addComponent<HealthController>();
        f.health->maximumHealth = 100;
        f.health->currentHealth = 100;

        f.bodyObject = rectObject("Stickman", f.root, {0, 0}, {100, 180});
        f.bodyObject->setLayer(o.layer);
        // Only the body is scaled, so the root and the health bar beside it stay unmirrored.
        f.bodyObject->transform()->setLocalScale({o.bodyScaleX, 1, 1});
        if (o.withLooks) {
            f.normalLook = rectObject("Bow", f.bodyObject, {20, 40}, {20, 60});
            f.normalLook->addComponent<WeaponIdentifier>()->identifier = 0;
            // Stacks the spawn points 20 units apart: three offsets give points at y 0, 20 and 40.
            // Their order in `normalPoints` is that of the offsets.
            float y = 0;
            for (float offset : o.normalOffsets) {
                engine::GameObject* p = rectObject("Spawn", f.normalLook, {10, y}, {60, 6});
                auto* g = p->addComponent<WeaponGenerator>();
                g->angleOffset = offset;
                g->arrowPrefab = arrowTemplate();
                f.normalPoints.push_back(g);
                y += 20;
            }
            f.superLook = rectObject("SuperBow", f.bodyObject, {20, 40}, {20, 60});
            f.superLook->addComponent<WeaponIdentifier>()->identifier = 1;
            engine::GameObject* sp = rectObject("SuperSpawn", f.superLook, {10, -30}, {60, 6});
            f.superPoint = sp->addComponent<WeaponGenerator>();
            f.superPoint->arrowPrefab = arrowTemplate();
        }

        f.anim = f.bodyObject->addComponent<engine::Animation>();
        f.anim->playAutomatically = false;
        // Idle and the two walking clips loop, while the others play once and end, which lets a
        // test wait for a shot or a hit to finish.
        f.anim->addClip(clip("Idle", 1.0f, engine::WrapMode::Loop), "Idle");
        f.anim->addClip(clip("Bowing", 1.0f), "Bowing");
        f.anim->addClip(clip("Pulling", 1.0f), "Pulling");
        f.anim->addClip(clip("Shot", o.shotLength), "Shot");
        f.anim->addClip(clip("beHit", 0.3f), "beHit");
        f.anim->addClip(clip("WalkToWard", 1.0f, engine::WrapMode::Loop), "WalkToWard");
        f.anim->addClip(clip("WalkBackWard", 1.0f, engine::WrapMode::Loop), "WalkBackWard");
        f.anim->addClip(clip("WalkStop", 0.5f), "WalkStop");
        f.bodyObject->addComponent<StickmanStartGenerator>();
        f.body = f.bodyObject->addComponent<StickmanArcherController>();
        // Written after the component is added but before any frame runs, so the first update
        // already sees the test's timings.
        f.body->delayShot = o.delayShot;
        f.body->arrowLoadingTime = o.arrowLoadingTime;
        // The root finds its body and health when it is created.
        f.character = f.root->addComponent<StickmanArcherCharacter>();
        return f;
    }

    /// Every projectile below the canvas.
    std::vector<ArrowController*> projectiles() const { return canvas->getComponentsInChildren<ArrowController>(true); }

    // Reads the object's own switch and ignores its parents, so a point below a hidden look still
    // counts as shown.
    static bool shown(WeaponGenerator* g) { return g->gameObject()->activeSelf(); }

    /// World centre of an element's rectangle.
    static engine::Vec2 centreOf(engine::RectTransform* rt) {
        // Goes through the rectangle's centre and not the object's position, which gives the same
        // point whatever the pivot is.
        return engine::Vec2(rt->transformPoint(engine::Vec3(rt->rect().center(), 0)));
    }

private:
    // Keeps the clips alive for the whole test; clip() hands out plain pointers that nobody else
    // frees.
    std::vector<std::unique_ptr<engine::AnimationClip>> clips_;
};

} // namespace bodytest
