#pragma once
// Shared set-up of the authored-template tests: every type registered, the engine areas
// installed headless, the project's settings (layers, gravity), strict loading and an overlay
// canvas at the reference size in an empty scene.
#include "support/game_setup.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace templatetest {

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

    engine::GameObject* canvas = nullptr;
};

} // namespace templatetest
