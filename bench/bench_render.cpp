// Frames per second of the software backend on a playing screen's worth of elements: about 200
// interface images and labels over a camera with sprites. Run: ./bench_render
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_module.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

void buildScene(int elements, int sprites) {
    World::get().reset();
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    camGo->addComponent<Camera>();

    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // i moves four bytes per pixel, so red climbs 0, 4, ... 252 and starts again after 64
        // pixels, giving each row the same ramp.
        rgba[i] = static_cast<uint8_t>(i % 256);
        rgba[i + 1] = 128;
        rgba[i + 2] = 64;
        // Every seventh pixel is fully transparent. As 64 leaves 1 when divided by 7, the holes
        // shift one column per row and form diagonals.
        rgba[i + 3] = (i / 4) % 7 == 0 ? 0 : 255;
    }
    // Resources takes the sprite over; the pointer it returns is shared by the renderers and
    // images below.
    auto* sprite = Resources::add<Sprite>("bench/tile", std::make_unique<Sprite>("tile", 64, 64, rgba));
    for (int i = 0; i < sprites; ++i) {
        GameObject* s = GameObject::create("Fighter part");
        s->transform()->setPosition({-500.0f + i * 50.0f, -200.0f + (i % 5) * 30.0f, 0});
        s->transform()->setLocalEulerAngles({0, 0, i * 13.0f});
        auto* sr = s->addComponent<SpriteRenderer>();
        sr->sprite = sprite;
        // Orders cycle through 0, 1, 2, so neighbours in creation order land in different sorting
        // groups.
        sr->sortingOrder = i % 3;
    }

    GameObject* canvasGo = GameObject::create("Canvas", true);
    canvasGo->addComponent<Canvas>();
    canvasGo->addComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    for (int i = 0; i < elements; ++i) {
        GameObject* go = GameObject::create("E", canvasGo, true);
        RectTransform* rt = go->rectTransform();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        // Twenty columns, 60 apart, and rows 65 apart: element 45 sits in column 5, row 2, at
        // (340, 170). The 56 by 40 size stays below both spacings, so elements don't overlap.
        rt->setAnchoredPosition({40.0f + (i % 20) * 60.0f, 40.0f + (i / 20) * 65.0f});
        rt->setSizeDelta({56, 40});
        // One element in four is a label: 50 of 200. Half of these carry a colour tag, such as 3,
        // while 7 is the plain number 259.
        if (i % 4 == 3) {
            auto* t = go->addComponent<Text>();
            t->text = i % 8 == 3 ? "<color=#FFD700>x" + std::to_string(i) + "</color>" : std::to_string(i * 37);
            t->fontSize = 18;
        } else {
            auto* img = go->addComponent<Image>();
            img->color = {0.2f + (i % 5) * 0.15f, 0.5f, 0.8f, i % 3 == 0 ? 0.6f : 1.0f};
            // Odd images stay without a sprite, so both kinds are drawn.
            if (i % 2 == 0) img->sprite = sprite;
        }
    }
}

void BM_SoftwareFrame(benchmark::State& state) {
    render::install(render::Backend::Software);
    buildScene(static_cast<int>(state.range(0)), 40);
    World::get().step(1.0f / 60.0f); // warm the text cache
    for (auto _ : state) {
        // Issued inside the timed loop, so the line's cost counts towards the frame.
        render::DrawList::line({-600, 300}, {600, 300}, 4, Color::white());
        World::get().step(1.0f / 60.0f);
    }
    // The rate divides iterations by elapsed time: 100 frames in 2 seconds report 50.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    World::get().reset();
}
BENCHMARK(BM_SoftwareFrame)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
