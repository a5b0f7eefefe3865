#pragma once
// Shared set-up of the projectile tests: every type registered, the engine areas installed
// headless, the project's own settings (gravity, layers), a duel canvas in an empty scene, and
// builders for arrows cloned from the authored template and for targets.
#include "app/register_types.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/items/shield_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/register_combat_types.h"
#include "platform/assets/resources.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/fixed_joint_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace projectiletest {

/// Counts the hits an arrow reports and keeps the last one's arguments.
struct HitLog {
    int count = 0;
    float damage = 0;
    ArrowController* arrow = nullptr;
    engine::Vec2 relativeVelocity{0, 0};
    engine::Ref<engine::Collider2D> collider;
    void listen(ArrowController* a) {
        a->onHit.add([this](float d, ArrowController* who, const engine::Collision2D& c) {
            ++count;
            damage = d;
            arrow = who;
            relativeVelocity = c.relativeVelocity();
            collider = c.collider();
        });
    }
};

class ProjectileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::installGameOnce(); }

    void SetUp() override {
        // Physics reads gravity and layers when its world is first used after a reset.
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        engine::World::get().reset();
        engine::Resources::setStrict(true);
        engine::Time::setTimeScale(1.0f);
        ArrowController::resetStatics();
        engine::NullAudioBackend::clearPlayed();
        canvas = makeCanvas();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::setStrict(false);
        ArrowController::resetStatics();
    }

    engine::GameObject* canvas = nullptr;

    static engine::GameObject* makeCanvas() { return testsupport::makeReferenceCanvas(); }

    static void frames(int n, float dt = engine::Time::fixedDeltaTime()) {
        for (int i = 0; i < n; ++i) engine::World::get().step(dt);
    }

    /// A clone of an authored projectile (the arrow unless named) below the canvas, its tip at
    /// `tip`, turned to `angle` degrees.
    ArrowController* spawnArrow(engine::Vec2 tip, float angle, float scaleX = 1.0f,
                                const std::string& resource = "Projectiles/Arrow") {
        engine::Ref<engine::GameObject> tmpl = engine::Resources::load<engine::GameObject>(resource);
        EXPECT_TRUE(tmpl) << resource << " did not load";
        if (!tmpl) return nullptr;
        engine::GameObject* go = engine::instantiate(tmpl.get(), canvas, false);
        go->transform()->setLocalScale({scaleX, 1, 1});
        go->transform()->setPosition({tip.x, tip.y, 0});
        go->transform()->setRotation(engine::math::rotationZ(angle));
        return go->getComponent<ArrowController>();
    }

    /// A target with a box collider (and a body of `bodyType` when `withBody`) and an image.
    engine::GameObject* box(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                            engine::GameObject* parent = nullptr, bool withBody = false,
                            engine::Color color = {0.2f, 0.3f, 0.6f, 1.0f}) {
        engine::GameObject* go = engine::GameObject::create(name, parent ? parent : canvas, true);
        go->rectTransform()->setSizeDelta(size);
        go->transform()->setPosition({centre.x, centre.y, 0});
        go->addComponent<engine::Image>()->color = color;
        if (withBody) go->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
        go->addComponent<engine::BoxCollider2D>()->setSize(size);
        return go;
    }

    /// The contact an arrow would get from `target`: `relative` is the target's velocity minus
    /// the arrow's, with one contact point at `point`.
    static engine::Collision2D contactWith(ArrowController* arrow, engine::GameObject* target, engine::Vec2 relative,
                                           engine::Vec2 point) {
        auto* theirs = target->getComponent<engine::Collider2D>();
        auto* mine = arrow->getComponent<engine::Collider2D>();
        engine::ContactPoint2D cp;
        cp.point = point;
        cp.collider = theirs;
        cp.otherCollider = mine;
        cp.relativeVelocity = relative;
        return engine::Collision2D(theirs, theirs->attachedRigidbody(), mine, arrow->rigidBody(), relative, {cp});
    }

    /// World centre of the arrow's rectangle (its centre of mass).
    static engine::Vec2 centreOf(ArrowController* a) {
        engine::RectTransform* rt = a->rectTransform();
        return engine::Vec2(rt->transformPoint(engine::Vec3(rt->rect().center(), 0)));
    }

    static int playedCount(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::NullAudioBackend::played()) n += p.clipName == clip ? 1 : 0;
        return n;
    }
};

} // namespace projectiletest
