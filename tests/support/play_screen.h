#pragma once
// What a play test does on the screen as a person would: step frames, read a label, find where
// an interface object is drawn, and tap there.
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

inline void step(int frames = 1) { engine::World::get().stepFrames(frames); }

/// Steps until `done` or `seconds` of 60 Hz frames went by; true when done.
inline bool stepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) step();
    return done();
}

inline std::string label(const std::string& path) {
    engine::GameObject* go = engine::Scenes::find(path);
    engine::Text* t = go ? go->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no label at " + path + ">";
}

inline bool shown(const std::string& path) {
    engine::GameObject* go = engine::Scenes::find(path);
    return go && go->activeInHierarchy();
}

/// Screen point (y up) of an interface object's centre: the canvases draw at 1:1.
inline engine::Vec2 screenOf(const std::string& path) {
    engine::GameObject* go = engine::Scenes::find(path);
    EXPECT_TRUE(go) << path;
    if (!go || !go->rectTransform()) return {0, 0};
    engine::RectTransform* r = go->rectTransform();
    return engine::Vec2(r->transformPoint({r->rect().center(), 0}));
}

inline void tap(engine::Vec2 at) {
    engine::Input::simulateTouchDown(0, at);
    step(2);
    engine::Input::simulateTouchUp(0);
    step(2);
}

inline void tap(const std::string& path) { tap(screenOf(path)); }

} // namespace testsupport
