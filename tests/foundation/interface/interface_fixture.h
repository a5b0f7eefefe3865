#pragma once
// A small interface scene for the interface and layout components: a main camera, a camera
// canvas that fills its view, an event system, helpers to add rectangles and to press, move
// and release the primary pointer.
#include "app/register_types.h"
#include "foundation/ads/banner_ads_visibility.h"
#include "platform/assets/resources.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/store/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"

#include <gtest/gtest.h>

#include <string>

namespace ifacetest {

using namespace engine;

class InterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool installed = false;
        if (!installed) {
            registerAllTypes(TypeRegistry::instance());
            installEngineAreas(true);
            installed = true;
        }
        World::get().reset();
        // Layer names and the build list come from the project's settings.
        ASSERT_TRUE(ProjectSettings::load(std::string(VC_DEFAULT_ASSETS_DIR) + "/settings.json"));
        PreferenceStore::close(); // in memory, empty
        Resources::setStrict(true);
        Time::setTimeScale(1.0f);
        BannerAdsVisibility::resetForTests();
        NullAudioBackend::clearPlayed();
    }
    void TearDown() override {
        World::get().reset();
        Time::setTimeScale(1.0f);
        Screen::reset();
        BannerAdsVisibility::resetForTests();
        Resources::setStrict(false);
        ProjectSettings::loadText("{}");
    }

    void frame() { World::get().step(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    Camera* makeMainCamera() {
        GameObject* go = GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({0, 0, -10});
        return go->addComponent<Camera>();
    }
    /// A camera canvas over the main camera (made when missing), scaled with the screen.
    Canvas* makeCanvas(float match = 0.5f) {
        Camera* cam = Camera::main();
        if (!cam) cam = makeMainCamera();
        GameObject* go = GameObject::create("Canvas", true);
        auto* scaler = go->addComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->matchWidthOrHeight = match;
        auto* c = go->addComponent<Canvas>();
        c->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        c->worldCamera = Ref<Camera>(cam);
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
    /// A child rectangle centred at `centre` (canvas units from the parent's centre).
    static GameObject* makeRect(GameObject* parent, const char* name, Vec2 centre, Vec2 size) {
        GameObject* go = GameObject::create(name, parent, true);
        place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
        return go;
    }
    /// Screen pixels of a world point, through the canvas that draws it.
    static Vec2 screenOf(const Canvas* canvas, const Vec3& world) { return canvas->worldToScreen(world); }
    static Vec2 screenCentre(const Canvas* canvas, GameObject* go) {
        RectTransform* rt = go->rectTransform();
        Rect r = rt->rect();
        return screenOf(canvas, rt->transformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0}));
    }

    void press(Vec2 p) {
        Input::simulateTouchDown(0, p);
        frame();
    }
    void moveTo(Vec2 p) {
        Input::simulateTouchMove(0, p);
        frame();
    }
    void release() {
        Input::simulateTouchUp(0);
        frame();
    }
    void tap(Vec2 p) {
        press(p);
        release();
    }
};

} // namespace ifacetest
