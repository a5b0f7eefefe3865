/*
 * Assembles fighters in a headless scene, lets tests strike them and reads back what happened.
 * SetUp refills the resources and makes the canvas before a test calls fighter(), which loads
 * clips by name and hangs its objects below that canvas. A blow then travels from part(), which
 * finds the struck object, through strike(), which describes the contact, to the damage receiver
 * on the body in hit(). Nothing moves by itself: the scene advances by frames() or seconds(), and
 * sounds or spawned children are counted afterwards. World, resources, time scale and random
 * numbers are shared by the whole process, so each test sets them again.
 */
#pragma once
// Shared set-up of the fighter-root and item tests: every type registered, the engine areas
// installed headless, the project's settings (gravity, layers), a reference canvas in an empty
// scene, stand-ins for the effect templates and sounds a fighter loads, and a small fighter
// built in code: root → "Health"/"Top", and the body "Stickman" with a pelvis, a head, a child of
// the head and a grandchild of the head.
#include "combat/body/stickman_archer_controller.h"
#include "combat/items/freeze_element.h"
#include "combat/items/shield_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/blood_controller.h"
#include "combat/root/character_damage_receiver.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "modes/playing_scene_controller.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/particle_system.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "shop/register_shop_types.h"
#include "support/game_setup.h"
#include "wallet/coin_take_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace roottest {

// A test changes the fields it cares about and leaves the rest. fighter() copies the values while
// the root is still inactive, so changing an option afterwards has no effect on a fighter already
// made.
struct FighterOptions {
    float maximumHealth = 100.0f;
    // Becomes the x scale of the body: 1 leaves it as built, -1 mirrors it.
    float facing = 1.0f;
    // Given to the root, the body and the four parts that carry colliders, but not to "Health" or
    // "Top".
    int layer = 8;
    bool immortal = false;
    bool lowHealthAlert = false;
    bool dieforCoin = false;
    bool forceUseItem = true;
    bool forceUseVideoReward = true;
    // Anchored position of the root below the canvas, not a world position.
    engine::Vec2 at{300, 300};
};

class RootTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::installGameOnce();
        // Until the application's table calls it.
        registerShopTypes(engine::TypeRegistry::instance());
    }

    // The settings come first: if they do not load, the assertion leaves the function before
    // anything is built on them. The world is reset before the canvas is made, so the canvas
    // belongs to the fresh scene.
    void SetUp() override {
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        engine::World::get().reset();
        // A process-wide switch, so TearDown turns it off again for the suites that follow.
        engine::Resources::setStrict(true);
        engine::Time::setTimeScale(1.0f);
        engine::NullAudioBackend::clearPlayed();
        PlayingSceneController::resetStatics();
        // A fixed seed gives each test the same random sequence whatever ran before it.
        engine::Random::seed(7);
        addStandIns();
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::setStrict(false);
        PlayingSceneController::resetStatics();
    }

    // Belongs to the scene, so the pointer is good from SetUp until TearDown resets the world.
    engine::GameObject* canvas = nullptr;

    // Steps of 1/60 s, so frames(30) is half a second. Zero or less does nothing.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::get().step(1.0f / 60.0f);
    }
    static void seconds(float s) { engine::World::get().stepSeconds(s); }

    // The object is outside the scene and owned by the caller until it is moved into the
    // resources.
    static std::unique_ptr<engine::GameObject> rectTemplate(const std::string& name, engine::Vec2 size = {40, 40}) {
        auto go = engine::GameObject::createDetached(name, true);
        go->rectTransform()->setSizeDelta(size);
        return go;
    }
    // Unlike a template, the object goes straight below its parent. The returned pointer owns
    // nothing.
    static engine::GameObject* rectChild(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                                         engine::Vec2 at = {0, 0}) {
        engine::GameObject* go = engine::GameObject::create(name, parent, true);
        go->rectTransform()->setSizeDelta(size);
        go->rectTransform()->setAnchoredPosition(at);
        return go;
    }
    // The samples are one constant level, because playedCount() tells sounds apart by name and not
    // by content.
    static void addSound(const std::string& name) {
        engine::Resources::add<engine::AudioClip>(
            name, engine::AudioClip::fromSamples(name, 8000, 1, std::vector<float>(8000, 0.1f)));
    }

    /// The resources a fighter loads, made in code so the tests do not hang on authored looks.
    static void addStandIns() {
        auto freeze = rectTemplate("freeze");
        freeze->addComponent<FreezeElement>();
        freeze->transform()->setLocalPosition({12, 0, 0});
        // The move leaves the local pointer empty, so a template has to be complete before it is
        // added.
        engine::Resources::add<engine::GameObject>("freeze", std::move(freeze));

        auto shield = rectTemplate("shield", {120, 220});
        shield->addComponent<ShieldController>();
        shield->addComponent<engine::Animator>()->controller = shieldAnimator();
        engine::Resources::add<engine::GameObject>("shield", std::move(shield));

        auto blood = rectTemplate("Blood", {10, 10});
        blood->addComponent<BloodController>();
        // Created below the detached template, so the child goes into the resources together with
        // it.
        engine::GameObject::create("BloodParticleSystem", blood.get(), true)->addComponent<engine::ParticleSystem>();
        engine::Resources::add<engine::GameObject>("Blood", std::move(blood));

        engine::Resources::add<engine::GameObject>("HeadshotTip", rectTemplate("HeadshotTip"));
        engine::Resources::add<engine::GameObject>("HealthUpAnimation", rectTemplate("HealthUpAnimation"));
        for (const char* s : {"behit", "die", "tim dap 50", "tim dap 25"}) addSound(s);
        // The key has the "Test/" prefix while the clip's own name stays bare. fighter() loads by
        // the key. A length of 0.25 s is 15 frames.
        for (const char* c : {"Idle", "beHit"}) {
            auto clip = std::make_unique<engine::AnimationClip>(c);
            clip->length = 0.25f;
            engine::Resources::add<engine::AnimationClip>(std::string("Test/") + c, std::move(clip));
        }
    }

    // Built on the first call and then shared: later calls find the stored controller and return
    // it.
    static engine::Ref<engine::AnimatorController> shieldAnimator() {
        if (auto c = engine::Resources::load<engine::AnimatorController>("Test/ShieldAnimator")) return c;
        // The parameter "show" starts at 1. Clearing it leads from "shown" to "hidden", and there
        // is no transition back.
        auto controller = engine::AnimatorController::fromJson("Test/ShieldAnimator", nlohmann::json::parse(R"({
            "parameters": [{"name": "show", "type": "Bool", "default": 1}],
            "states": [{"name": "shown"}, {"name": "hidden"}],
            "transitions": [{"from": "shown", "to": "hidden", "conditions": [{"param": "show", "mode": "IfNot"}]}]})"));
        engine::Resources::add<engine::AnimatorController>("Test/ShieldAnimator", std::move(controller));
        return engine::Resources::load<engine::AnimatorController>("Test/ShieldAnimator");
    }

    /// A fighter cloned into the scene below the canvas, started (one frame stepped).
    StickmanArcherCharacter* fighter(const FighterOptions& o = {}) {
        engine::GameObject* root = engine::GameObject::create("Fighter", canvas, true);
        // Kept inactive while it is assembled, so that components do not wake before their fields
        // are set and their neighbours exist.
        root->setActive(false);
        root->rectTransform()->setSizeDelta({100, 200});
        root->rectTransform()->setAnchoredPosition(o.at);
        root->setLayer(o.layer);
        engine::GameObject* health = rectChild("Health", root, {100, 10}, {0, 120});
        auto* hc = health->addComponent<HealthController>();
        hc->maximumHealth = o.maximumHealth;
        rectChild("Top", health, {100, 10});

        engine::GameObject* body = rectChild("Stickman", root, {100, 200});
        // The scale is on the body rather than the root, so mirroring a fighter leaves its
        // "Health" object unflipped.
        body->transform()->setLocalScale({o.facing, 1, 1});
        body->setLayer(o.layer);
        auto* archer = body->addComponent<StickmanArcherController>();
        archer->destroyDelay = -1;
        auto* clips = body->addComponent<engine::Animation>();
        // Keeps a clip from starting by itself when the fighter is activated.
        clips->playAutomatically = false;
        clips->clips = {engine::Resources::load<engine::AnimationClip>("Test/Idle"),
                        engine::Resources::load<engine::AnimationClip>("Test/beHit")};
        // The parts are nested, so the path to the deepest is
        // "Pelvis/Head/HeadChild/HeadGrandchild". Just the pelvis has a rigidbody; the colliders
        // below it attach to that one.
        engine::GameObject* pelvis = rectChild("Pelvis", body, {40, 60});
        pelvis->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
        pelvis->addComponent<engine::BoxCollider2D>()->setSize({40, 60});
        engine::GameObject* head = rectChild("Head", pelvis, {30, 30}, {0, 50});
        head->addComponent<engine::BoxCollider2D>()->setSize({30, 30});
        engine::GameObject* headChild = rectChild("HeadChild", head, {10, 10}, {0, 10});
        headChild->addComponent<engine::BoxCollider2D>()->setSize({10, 10});
        engine::GameObject* grandchild = rectChild("HeadGrandchild", headChild, {4, 4}, {0, 4});
        grandchild->addComponent<engine::BoxCollider2D>()->setSize({4, 4});
        for (engine::GameObject* part : {pelvis, head, headChild, grandchild}) part->setLayer(o.layer);
        // Last, so that it finds the parts when it wakes.
        body->addComponent<StickmanStartGenerator>();

        auto* character = root->addComponent<StickmanArcherCharacter>();
        character->x2DamageName = {"Head"};
        character->destroyDelay = -1;
        character->immortal = o.immortal;
        character->lowHealthAlert = o.lowHealthAlert;
        character->dieforCoin = o.dieforCoin;
        character->forceUseItem = o.forceUseItem;
        character->forceUseVideoReward = o.forceUseVideoReward;
        // The components wake here and see the options written above.
        root->setActive(true);
        // This steps the whole scene, so making a second fighter also moves the first one on by a
        // frame.
        frames(1);
        return character;
    }

    // The path starts at the body, not the root, as in "Pelvis/Head".
    static engine::GameObject* part(StickmanArcherCharacter* c, const std::string& path) {
        return c->archer()->gameObject()->findChild(path);
    }

    /// What an arrow flying at `arrowVelocity` reports when it strikes `target`: the target's
    /// velocity minus the arrow's, one contact at the target's centre.
    static engine::Collision2D strike(engine::GameObject* target, engine::Vec2 arrowVelocity = {600, 0}) {
        // The target must carry a collider, since its rigidbody is read from it. It is taken to be
        // at rest, so an arrow at {600, 0} gives a relative velocity of {-600, 0}.
        auto* col = target->getComponent<engine::Collider2D>();
        engine::ContactPoint2D cp;
        cp.point = engine::Vec2(target->transform()->position());
        cp.collider = col;
        cp.relativeVelocity = -arrowVelocity;
        return engine::Collision2D(col, col->attachedRigidbody(), nullptr, nullptr, -arrowVelocity, {cp});
    }

    /// Damage delivered as the body's hit listener delivers it: through the receiver.
    static void hit(StickmanArcherCharacter* c, const std::string& path, float damage, engine::Vec2 v = {600, 0}) {
        // The collision lives on the stack for this one call. The struck part is known to the
        // receiver through it, as each path ends at the same receiver on the body. fighter() does
        // not add that receiver by its own code, so it must be there once the first frame has run.
        engine::Collision2D coll = strike(part(c, path), v);
        c->archer()->getComponent<CharacterDamageReceiver>()->beHit(damage, &coll);
    }

    // Counts exact name matches since SetUp cleared the list.
    static int playedCount(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::NullAudioBackend::played()) n += p.clipName == clip ? 1 : 0;
        return n;
    }

    /// Direct children of `parent` whose name starts with `prefix` and that are not going.
    static std::vector<engine::GameObject*> childrenNamed(engine::GameObject* parent, const std::string& prefix) {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* c = parent->child(i);
            // rfind from position 0 matches at the start alone, so "Web" finds "Web(Clone)" but
            // not "SpiderWeb". Objects already destroyed but still attached until the frame ends
            // are left out.
            if (c->name().rfind(prefix, 0) == 0 && !c->isDestroyPending()) out.push_back(c);
        }
        return out;
    }
};

} // namespace roottest
