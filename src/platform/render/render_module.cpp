/*
 * Connects the world's frame phases to a drawing backend through one process-wide state. In the
 * draw phase a hook either builds and presents a frame or throws the queued geometry away and
 * marks the last picture stale. Reading pixels draws again first when there is no picture or a
 * stale one, and screenshots are built on that reading. PNG data is encoded in memory and then
 * written to disk, so that write errors can be seen.
 */
#include "platform/render/render_module.h"

#include "platform/core/log.h"
#include "platform/core/project_settings.h"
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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace engine::render {
namespace {

// `drewOnce` and `stale` together decide whether the backend's picture can be read as it is.
// `shotFrame` is -1 when no screenshot is waiting, while `shot` keeps the outcome of the last
// request.
struct State {
    std::unique_ptr<RenderBackend> backend;
    Backend kind = Backend::Software;
    Frame frame;
    bool drewOnce = false;
    std::filesystem::path shotFile;
    long long shotFrame = -1;
    FrameShot shot = FrameShot::None;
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
    // Trimming has to come before the build, because the commands of the new frame point into
    // cached text images until they are presented.
    FontCache::get().trim();
    FrameBuilder::build(s.frame);
    s.backend->present(s.frame);
    s.drewOnce = true;
    s.stale = false;
    // The list is emptied only after the frame has been built and presented; geometry left in it
    // would be drawn again next time.
    DrawList::clear();
}

/// An SDL stream that appends everything written to it to `bytes`.
SDL_RWops* pngBuffer(std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps only the vector's address, so the vector must outlive it.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only asked where it stands; the encoder writes straight through.
        auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        if (whence == RW_SEEK_CUR && offset == 0) return static_cast<Sint64>(out->size());
        if (whence == RW_SEEK_END && offset == 0) return static_cast<Sint64>(out->size());
        return SDL_SetError("a screenshot buffer cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The result counts items, not bytes, as SDL expects; any value below `count` would signal an
    // error.
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    // Frees the stream alone; the bytes stay with the caller.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

/// Writes `bytes` as the whole of `file`; false with the reason when any of it did not reach
/// the file (a full disk shows only at the flush or the close). A partial file is removed.
bool writeWhole(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The flush stands before the && so that it runs even after a short write.
    ok = std::fflush(out) == 0 && ok;
    if (!ok) error = std::strerror(errno);
    // The file is closed in every case, but its error is recorded only when nothing failed
    // earlier, so the first reason is kept.
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    std::error_code ec;
    // Only a regular file is removed, so a failed write to something like a device node does not
    // delete it. The error_code overloads keep this cleanup from throwing.
    if (!ok && std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    return ok;
}

} // namespace

void registerTypes(TypeRegistry& r) {
    r.add<Camera>("Camera");
    r.add<SpriteRenderer>("SpriteRenderer");
}

void install() { install(Backend::Software); }

// Can be called repeatedly to switch backends. The hooks are added on the first call only, since a
// second set would draw each frame twice; they look up the state when they run and so follow a
// later switch.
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
                // The queue is emptied on undrawn frames too, otherwise geometry would pile up
                // until the next picture.
                DrawList::clear();
                st.stale = true;
            }
            // Checked after the drawing step: frameDue() is true for this very frame, so the
            // picture has just been drawn and the file shows it.
            if (st.shotFrame >= 0 && Time::frameCount() == st.shotFrame) {
                st.shot = saveScreenshot(st.shotFile) ? FrameShot::Written : FrameShot::Failed;
                st.shotFrame = -1;
            }
        });
        // Returns the drawing options and screenshot progress to their defaults. The backend and
        // the registered picture sources survive a reset.
        World::get().addHook(FramePhase::Reset, [] {
            DrawList::clear();
            Debug::clear();
            state().drewOnce = false;
            state().stale = false;
            state().everyFrame = true;
            state().shotFrame = -1;
            state().shot = FrameShot::None;
        });
    }
    // Compares with the kind really in use. After a fallback that is Software, so asking for
    // Window again makes another attempt.
    if (s.backend && s.kind == kind) return;
    // The old backend is destroyed before a new one is opened, so the two never exist together.
    s.backend.reset();
    s.kind = Backend::Software;
    if (kind == Backend::Window) {
        if (auto w = WindowBackend::open(ProjectSettings::getString("application.productName"))) {
            s.backend = std::move(w);
            s.kind = Backend::Window;
        } else {
            Log::error("No window could be opened; drawing into memory instead");
        }
    }
    if (!s.backend) s.backend = std::make_unique<SoftwareBackend>();
    // A new backend has no picture yet, so the next read must draw one.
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

// Sources are kept for the life of the process, so whatever the callable captures must stay valid
// that long.
void addPictureSource(std::function<void()> source) { pictureSources().push_back(std::move(source)); }

bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    // Sources run only when the draw list was thrown away with an undrawn frame. They must queue
    // their geometry before present(), which also clears the stale mark, so a second read returns
    // the same picture without drawing again.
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
    // The surface borrows `px` with rows of w * 4 bytes, so the vector must stay alive and
    // unchanged until the surface is freed. RGBA32 names the byte order R, G, B, A on any
    // endianness.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        Log::error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    // Encoded in memory first: the encoder does not notice when the file's writes fail.
    std::vector<uint8_t> png;
    int rc = -1;
    // The last argument makes SDL_image close the stream, which frees it. If no stream could be
    // made, rc stays -1 and is reported as a failure below.
    if (SDL_RWops* out = pngBuffer(png)) rc = IMG_SavePNG_RW(surf, out, 1);
    SDL_FreeSurface(surf);
    if (rc != 0 || png.empty()) {
        Log::error("Screenshot: cannot encode " + file.string() + ": " + IMG_GetError());
        return false;
    }
    std::string error;
    if (!writeWhole(file, png, error)) {
        Log::error("Screenshot: cannot write " + file.string() + ": " + error);
        return false;
    }
    Log::info("Screenshot written to " + file.string());
    return true;
}

// A new request replaces a waiting one, even when it is refused. With the frame count at 10, frame
// 10 is refused at once, while 11 becomes Pending until the draw hook reaches it.
void screenshotAtFrame(const std::filesystem::path& file, long long frame) {
    State& s = state();
    s.shotFile = file;
    if (frame <= Time::frameCount()) {
        const std::string why = frame < 1 ? "frames count from 1" : "it is drawn already";
        Log::error("Screenshot: frame " + std::to_string(frame) + " is never drawn (" + why +
                   "); nothing is written to " + file.string());
        s.shotFrame = -1;
        s.shot = FrameShot::Failed;
        return;
    }
    s.shotFrame = frame;
    s.shot = FrameShot::Pending;
}

FrameShot frameShot() { return state().shot; }

} // namespace engine::render
