#pragma once
// Shared set-up of the animation tests: a clean world with the area installed, and a receiver
// component whose methods clip events call by name.
#include "platform/anim/anim_module.h"
#include "platform/anim/animation_clip.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace animtest {

class EventReceiver : public engine::Component {
public:
    std::vector<std::string> calls;
    void fullyHide() {
        calls.push_back("fullyHide");
        gameObject()->setActive(false);
    }
    void hit(int power) { calls.push_back("hit" + std::to_string(power)); }
    static void reflect(engine::TypeBuilder<EventReceiver>& t) {
        t.method("fullyHide", &EventReceiver::fullyHide);
        t.method("hit", &EventReceiver::hit);
    }
};

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::get().reset();
        engine::anim::install();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::clearCache();
    }

    /// A clip owned by the test, driving one property linearly from `a` to `b` over `length` s.
    engine::AnimationClip* linearClip(const std::string& name, const std::string& path, engine::AnimatedProperty p,
                                      float a, float b, float length = 1.0f,
                                      engine::WrapMode mode = engine::WrapMode::Once) {
        auto clip = std::make_unique<engine::AnimationClip>(name);
        clip->length = length;
        clip->wrapMode = mode;
        clip->setCurve(path, p, engine::AnimationCurve::linear(0, a, length, b));
        clips_.push_back(std::move(clip));
        return clips_.back().get();
    }
    std::vector<std::unique_ptr<engine::AnimationClip>> clips_;
};

inline float angleOf(engine::GameObject* go) { return engine::math::eulerZ(go->transform()->localRotation()); }
/// The same angle in [0, 360).
inline float turn(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

} // namespace animtest
