#include "platform/render/render_module.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_cache.h"
#include "platform/render/frame_builder.h"
#include "platform/render/software_backend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window_backend.h"
#include "platform/ui/ui_module.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace engine::render {
namespace {

struct State {
    std::unique_ptr<RenderBackend> backend;
    Backend kind = Backend::Software;
    Frame frame;
    bool drewOnce = false;
    std::filesystem::path shotFile;
    long long shotFrame = -1;
    bool everyFrame = true;
    /// A frame went by without being drawn: the last picture no longer shows the world.
    bool stale = false;
};

State& state() {
    static State s;
    return s;
}

std::vector<std::function<void()>>& pictureSources() {
    static std::vector<std::function<void()>> sources;
    return sources;
}

void present() {
    State& s = state();
    if (!s.backend) s.backend = std::make_unique<SoftwareBackend>();
    FontCache::get().trim();
    FrameBuilder::build(s.frame);
    s.backend->present(s.frame);
    s.drewOnce = true;
    s.stale = false;
    DrawList::clear();
}

} // namespace

void registerTypes(TypeRegistry& r) {
    r.add<Camera>("Camera");
    r.add<SpriteRenderer>("SpriteRenderer");
}

void install() { install(Backend::Software); }

void install(Backend kind) {
    State& s = state();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        ui::install();
        World::get().addHook(FramePhase::Draw, [] {
            State& st = state();
            if (frameDue()) {
                present();
            } else {
                DrawList::clear();
                st.stale = true;
            }
            if (st.shotFrame >= 0 && Time::frameCount() == st.shotFrame) {
                saveScreenshot(st.shotFile);
                st.shotFrame = -1;
            }
        });
        World::get().addHook(FramePhase::Reset, [] {
            DrawList::clear();
            Debug::clear();
            state().drewOnce = false;
            state().stale = false;
            state().everyFrame = true;
            state().shotFrame = -1;
        });
    }
    if (s.backend && s.kind == kind) return;
    s.backend.reset();
    s.kind = Backend::Software;
    if (kind == Backend::Window) {
        if (auto w = WindowBackend::open("Stickman Volley Clash")) {
            s.backend = std::move(w);
            s.kind = Backend::Window;
        } else {
            Log::error("No window could be opened; drawing into memory instead");
        }
    }
    if (!s.backend) s.backend = std::make_unique<SoftwareBackend>();
    s.drewOnce = false;
}

Backend activeBackend() { return state().kind; }

void pollWindowEvents() {
    if (state().backend) state().backend->pollEvents();
}

void drawNow() { present(); }

void setDrawEveryFrame(bool everyFrame) { state().everyFrame = everyFrame; }
bool drawEveryFrame() { return state().everyFrame; }

bool frameDue() {
    const State& s = state();
    return s.everyFrame || (s.shotFrame >= 0 && Time::frameCount() == s.shotFrame);
}

void addPictureSource(std::function<void()> source) { pictureSources().push_back(std::move(source)); }

bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (state().stale)
        for (const auto& source : pictureSources()) source();
    if (!state().drewOnce || state().stale) present();
    return state().backend->readPixels(rgba, w, h);
}

bool saveScreenshot(const std::filesystem::path& file) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) {
        Log::error("Screenshot: no frame to save");
        return false;
    }
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        Log::error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surf, file.string().c_str());
    SDL_FreeSurface(surf);
    if (rc != 0) {
        Log::error("Screenshot: cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    Log::info("Screenshot written to " + file.string());
    return true;
}

void screenshotAtFrame(const std::filesystem::path& file, long long frame) {
    state().shotFile = file;
    state().shotFrame = frame;
}

} // namespace engine::render
