#pragma once
// Shared set-up of the rig tests: every type registered, the engine areas installed headless,
// the project's settings (gravity, layers), an overlay canvas in an empty scene, and a small
// two-bone rig built in code.
#include "app/register_types.h"
#include "combat/rig/joint_utility.h"
#include "combat/rig/stickman_start_generator.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <string>

namespace rigtest {

class RigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::installGameOnce(); }

    void SetUp() override {
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        engine::World::get().reset();
        engine::Resources::setStrict(true);
        canvas = makeCanvas();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::setStrict(false);
    }

    engine::GameObject* canvas = nullptr;

    static engine::GameObject* makeCanvas() { return testsupport::makeReferenceCanvas(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::get().step(engine::Time::fixedDeltaTime());
    }

    static engine::GameObject* rectObject(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                                          engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}, float rotation = 0) {
        engine::GameObject* go = engine::GameObject::create(name, parent, true);
        engine::RectTransform* r = go->rectTransform();
        r->setPivot(pivot);
        r->setSizeDelta(size);
        r->setAnchoredPosition(pos);
        r->setLocalRotation(engine::math::rotationZ(rotation));
        return go;
    }

    struct SmallRig {
        engine::GameObject* body;
        engine::GameObject* pelvis;
        engine::GameObject* pelvisLimb;
        engine::GameObject* arm;
        engine::GameObject* armLimb;
        engine::HingeJoint2D* hinge;
        StickmanStartGenerator* rig;
    };
    /// A body with a bone "Pelvis_BBB" whose limb image is 60 × 10 (drawn along x from its
    /// pivot), and a bone "Arm" hanging at the limb's end with a hinge of `limits` to the pelvis
    /// and a limb image turned by `limbTurn` degrees. The rig component is added last, so it
    /// prepares the finished tree.
    SmallRig makeSmallRig(engine::JointAngleLimits2D limits, float limbTurn, float bodyScaleX = 1) {
        SmallRig s{};
        s.body = rectObject("Body", canvas, {640, 360}, {100, 100});
        s.body->transform()->setLocalScale({bodyScaleX, 1, 1});
        s.pelvis = rectObject("Pelvis_BBB", s.body, {0, 0}, {10, 10});
        auto* pelvisBody = s.pelvis->addComponent<engine::Rigidbody2D>();
        pelvisBody->setBodyType(engine::RigidbodyType2D::Static);
        s.pelvisLimb = rectObject("TTTTTTTT", s.pelvis, {0, 0}, {60, 10}, {0, 0.5f});
        s.pelvisLimb->addComponent<engine::Image>();
        s.arm = rectObject("Arm", s.pelvisLimb, {30, 0}, {10, 10});
        s.arm->addComponent<engine::Rigidbody2D>();
        s.hinge = s.arm->addComponent<engine::HingeJoint2D>();
        s.hinge->setConnectedBody(pelvisBody);
        s.hinge->setLimits(limits);
        s.hinge->setUseLimits(true);
        s.armLimb = rectObject("TTTTTTTT", s.arm, {0, 0}, {40, 8}, {0, 0.5f}, limbTurn);
        s.armLimb->addComponent<engine::Image>();
        s.rig = s.body->addComponent<StickmanStartGenerator>();
        return s;
    }
};

} // namespace rigtest
