/*
 * Turns a parsed command line into a run: directories, settings and the preference store first,
 * then the first scene, then one World step per loop pass until a quit request or a frame or time
 * limit. A windowed run steps by measured time and sleeps to the target rate, while a headless run
 * steps by a fixed 1/60 s without sleeping. Exit codes tell a calling script what happened.
 */
#include "app/startup.h"

#include "app/register_types.h"
#include "platform/assets/assets_module.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
// Guards type registration and hook installation, which must happen once; a later setUpEngine()
// call only renews directories, settings and store.
bool engineSetUp = false;
}

void setUpEngine(bool headless, const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
    using namespace engine;
    // The mode and the assets directory come first because settings.json is looked up in that
    // directory. An empty path leaves the current directory setting alone.
    Application::setHeadless(headless);
    if (!assetsDir.empty()) Application::setAssetsDirectory(assetsDir);
    ProjectSettings::load(Application::assetsDirectory() / "settings.json");
    if (!dataDir.empty()) Application::setDataDirectory(dataDir);
    if (!engineSetUp) {
        registerAllTypes(TypeRegistry::instance());
        installEngineAreas(headless);
        engineSetUp = true;
    }
    // The error_code form reports failure without throwing, and a directory that already exists is
    // no error.
    std::error_code ec;
    std::filesystem::create_directories(Application::dataDirectory(), ec);
    PreferenceStore::open(Application::dataDirectory() / "preferences.sqlite3");
}

// Returns 2 for an unreadable input script, 1 when no scene could be loaded, 3 for a missing
// screenshot and 0 otherwise.
int runGame(const CommandLine& cl) {
    using namespace engine;
    setUpEngine(cl.headless, cl.assetsDir, cl.dataDir);
    // Seeded before the scene loads, so random draws made while loading repeat too.
    if (cl.seed) Random::seed(*cl.seed);
    if (!cl.inputScript.empty() && !loadInputScript(cl.inputScript)) return 2;

    if (cl.screenshotAt && !cl.screenshot.empty()) screenshotAtFrame(cl.screenshot, *cl.screenshotAt);
    // Nobody looks at a headless run's frames; its screenshots draw the frame they need.
    if (cl.headless) engine::render::setDrawEveryFrame(false);

    std::string first = cl.scene;
    // front() on an empty list is undefined, hence the check; an empty name then ends in the error
    // below.
    if (first.empty()) first = Scenes::buildList().empty() ? std::string() : Scenes::buildList().front();
    if (first.empty() || !Scenes::loadNow(first)) {
        std::fprintf(stderr, "volleyclash: no scene to start (asked for '%s')\n", first.c_str());
        return 1;
    }
    std::printf("scene: %s\n", Scenes::activeName().c_str());
    std::string lastScene = Scenes::activeName();

    const float headlessDelta = 1.0f / 60.0f;
    auto frameStart = std::chrono::steady_clock::now();
    long long frames = 0;
    while (!Application::quitRequested()) {
        float delta = headlessDelta;
        if (!cl.headless) {
            auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<float>(now - frameStart).count();
            frameStart = now;
            // Two clock readings can be equal; a zero step is replaced by 1/60 s so game time
            // still advances.
            if (delta <= 0.0f) delta = headlessDelta;
        }
        pollPlatformEvents();
        World::get().step(delta);
        ++frames;
        if (Scenes::activeName() != lastScene) {
            lastScene = Scenes::activeName();
            std::printf("scene: %s\n", lastScene.c_str());
        }
        // Tested after the step, so a limit of 1 runs one frame, and so does a limit of 0.
        if (cl.frames && frames >= *cl.frames) break;
        if (cl.seconds && Time::reached(Time::time(), 0.0, *cl.seconds)) break;
        if (!cl.headless) {
            int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
            // Counted from the frame's start, so the work already done is part of the wait: at 60
            // fps a frame lasts 16666 microseconds, and one that took 10000 sleeps about 6666.
            auto target = frameStart + std::chrono::microseconds(1'000'000 / fps);
            std::this_thread::sleep_until(target);
        }
    }
    bool shotWritten = true;
    if (!cl.screenshot.empty() && !cl.screenshotAt) {
        shotWritten = saveScreenshot(cl.screenshot);
    } else if (!cl.screenshot.empty()) {
        using engine::render::FrameShot;
        if (engine::render::frameShot() == FrameShot::Pending)
            Log::error("Screenshot: the run ended after " + std::to_string(frames) + " frames, before frame " +
                       std::to_string(*cl.screenshotAt) + "; nothing was written to " + cl.screenshot);
        shotWritten = engine::render::frameShot() == FrameShot::Written;
    }
    std::printf("frames: %lld, game seconds: %.2f\n", frames, Time::time());
    // The world goes before the store, so anything its teardown does with preferences still finds
    // the store open.
    World::get().reset();
    PreferenceStore::close();
    // Scripts that asked for a picture must not take a missing one for success.
    return shotWritten ? 0 : 3;
}
