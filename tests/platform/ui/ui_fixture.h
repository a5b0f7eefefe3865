#pragma once
// A small interface scene for the interface tests: an overlay canvas with a scaler, an event
// system, and helpers to add images and to tap and drag with a finger.
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_module.h"

#include <gtest/gtest.h>

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::install();
        World::get().reset();
    }
    void TearDown() override { World::get().reset(); }

    void frame() { World::get().step(1.0f / 60.0f); }

    Canvas* makeCanvas(int sortingOrder = 0, float match = 0.0f) {
        GameObject* go = GameObject::create("Canvas", true);
        auto* c = go->addComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        auto* s = go->addComponent<CanvasScaler>();
        s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s->matchWidthOrHeight = match;
        c->updateRootPlacement();
        return c;
    }
    void makeEventSystem() { GameObject::create("EventSystem")->addComponent<EventSystem>(); }

    static RectTransform* place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        RectTransform* rt = go->rectTransform();
        rt->setAnchorMin(anchorMin);
        rt->setAnchorMax(anchorMax);
        rt->setPivot(pivot);
        rt->setAnchoredPosition(pos);
        rt->setSizeDelta(size);
        return rt;
    }
    /// An image with its lower-left corner at `ll` (canvas units from the canvas's lower-left).
    Image* makeImage(GameObject* parent, const char* name, Vec2 ll, Vec2 size, Color color = Color::white()) {
        GameObject* go = GameObject::create(name, parent, true);
        place(go, {0, 0}, {0, 0}, {0, 0}, ll, size);
        auto* img = go->addComponent<Image>();
        img->color = color;
        return img;
    }

    void tap(Vec2 p) {
        Input::simulateTouchDown(0, p);
        frame();
        Input::simulateTouchUp(0);
        frame();
    }
    /// Presses at `from`, moves to `to` in `steps` frames, releases there.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        Input::simulateTouchDown(0, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            Input::simulateTouchMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            frame();
        }
        Input::simulateTouchUp(0);
        frame();
    }
};

} // namespace uitest
