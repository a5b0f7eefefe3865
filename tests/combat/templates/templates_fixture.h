#pragma once
// Shared set-up of the authored-template tests: every type registered, the engine areas
// installed headless, the project's settings (layers, gravity), strict loading and an overlay
// canvas at the reference size in an empty scene.
#include "platform/anim/animation.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace templatetest {

/// The eight clip states every fighter's body holds.
inline const char* const kClips[] = {"Idle",  "Bowing",     "Pulling",      "Shot",
                                     "beHit", "WalkToWard", "WalkBackWard", "WalkStop"};

/// Where the object's +x axis points in the world, degrees (a mirrored parent turns it round).
inline float worldAngle(const engine::GameObject* go) {
    engine::Vec3 a = go->transform()->transformPoint({0, 0, 0});
    engine::Vec3 b = go->transform()->transformPoint({1, 0, 0});
    return glm::degrees(std::atan2(b.y - a.y, b.x - a.x));
}

/// `a` - `b` folded into (-180, 180].
inline float angleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        engine::World::get().reset();
        engine::Resources::setStrict(true);
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::setStrict(false);
    }

    /// The template `name` loaded strictly and cloned below the canvas at `position`; null
    /// (with a failure) when it does not load.
    engine::GameObject* spawn(const std::string& name, engine::Vec2 position = {640, 200}) {
        engine::Ref<engine::GameObject> tmpl = engine::Resources::load<engine::GameObject>(name);
        EXPECT_TRUE(tmpl) << "template \"" << name << "\" did not load strictly";
        if (!tmpl) return nullptr;
        engine::GameObject* go = engine::instantiate(tmpl.get(), canvas, false);
        go->transform()->setPosition({position.x, position.y, 0});
        return go;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::get().step(1.0f / 60.0f);
    }

    /// An authored field of a component read through its registration (null when the type has
    /// no such field registered).
    static nlohmann::json field(const engine::Component* c, const char* name) {
        if (!c || !c->typeInfo()) return nullptr;
        const engine::FieldInfo* f = c->typeInfo()->findField(name);
        return f ? f->write(c) : nlohmann::json();
    }

    /// The aim pose as the body sets it (see StickmanArcherController::setBow): both pose clips
    /// playing by time (speed 0) on their layers, Idle stopped, then sampled.
    static void pose(engine::Animation* anim, float bowing, float pulling) {
        engine::AnimationState* b = anim->state("Bowing");
        engine::AnimationState* p = anim->state("Pulling");
        ASSERT_TRUE(b && p);
        b->layer = 2;
        b->speed = 0;
        p->layer = 1;
        p->speed = 0;
        anim->play("Pulling");
        anim->play("Bowing");
        anim->stop("Idle");
        b->setNormalizedTime(bowing);
        p->setNormalizedTime(pulling);
        anim->sample();
    }

    engine::GameObject* canvas = nullptr;
};

} // namespace templatetest
