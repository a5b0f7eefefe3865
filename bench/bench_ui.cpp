// The interface's pointer handling with fingers held down: one headless frame (no drawing) with
// 0, 1 and 10 held touches, on a screen of 500 interface elements and nothing else (so the
// routing is most of the frame) and on the authored playing screen. What the touches add over
// the frame with none is the routing's cost; ten fingers should cost about what one does, not
// ten collections of the interface. Run: ./bench_ui
#include "app/startup.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/render_module.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using namespace engine;

namespace {

/// The run's data directory, removed when the program ends.
struct DataDirectory {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("vc_bench_ui_" + std::to_string(::getpid()));
    DataDirectory() { std::filesystem::create_directories(path); }
    ~DataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void setUpOnce() {
    static DataDirectory dir;
    static bool done = false;
    if (done) return;
    done = true;
    setUpEngine(true, {}, dir.path);
    Log::setPrintLevel(LogLevel::Warning);
}

/// Five canvases of 100 images each, in rows of panels ten deep, under one event system.
bool buildInterface() {
    World::get().reset();
    GameObject::create("EventSystem")->addComponent<EventSystem>();
    for (int c = 0; c < 5; ++c) {
        GameObject* canvasObject = GameObject::create("Canvas", true);
        canvasObject->addComponent<Canvas>()->sortingOrder = c;
        canvasObject->addComponent<CanvasScaler>();
        for (int row = 0; row < 10; ++row) {
            GameObject* parent = canvasObject;
            for (int k = 0; k < 10; ++k) {
                GameObject* go = GameObject::create("Panel", parent, true);
                RectTransform* rt = go->rectTransform();
                rt->setAnchorMin({0, 0});
                rt->setAnchorMax({0, 0});
                rt->setPivot({0, 0});
                rt->setAnchoredPosition({k == 0 ? 120.0f * row : 8.0f, k == 0 ? 100.0f * c : 6.0f});
                rt->setSizeDelta({100, 80});
                go->addComponent<Image>();
                parent = go;
            }
        }
    }
    return true;
}

bool loadScene(const char* scene) {
    World::get().reset();
    return Scenes::loadNow(scene);
}

void heldTouches(benchmark::State& state, bool (*build)()) {
    setUpOnce();
    if (!build()) {
        state.SkipWithError("the screen could not be built");
        return;
    }
    render::setDrawEveryFrame(false); // a reset draws every frame again
    World::get().stepFrames(30);      // past the starts and the first layouts
    const int fingers = static_cast<int>(state.range(0));
    // Spread over the lower part of the screen, held still for the whole run.
    for (int i = 0; i < fingers; ++i)
        Input::simulateTouchDown(i, {Screen::width() * (i + 0.5f) / 10.0f, Screen::height() * 0.1f});
    World::get().step(1 / 60.f);
    for (auto _ : state) World::get().step(1 / 60.f);
    for (int i = 0; i < fingers; ++i) Input::simulateTouchUp(i);
    World::get().step(1 / 60.f);
    state.counters["fingers"] = fingers;
    World::get().reset();
}

void BM_HeldTouchesOnAnInterfaceOf500(benchmark::State& state) { heldTouches(state, buildInterface); }
void BM_HeldTouchesOnPlayingScreen(benchmark::State& state) {
    heldTouches(state, [] { return loadScene("PlayingScene"); });
}
BENCHMARK(BM_HeldTouchesOnAnInterfaceOf500)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeldTouchesOnPlayingScreen)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
