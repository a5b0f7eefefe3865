/*
 * Opens an SDL window, draws frames in it and turns SDL events into simulated input. `open` either
 * returns a working window or cleans up and returns null. `present` replays a frame's commands in
 * order, uploading textures the first time their key appears and freeing those long unused.
 * `pollEvents` drains the event queue and converts positions to y-up screen pixels, relying on the
 * size that `updateScreenSize` gives to Screen.
 */
#include "platform/render/window_backend.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"

#include <SDL.h>

#include <unordered_map>

namespace engine::render {
namespace {

KeyCode keyOf(SDL_Keycode k) {
    // SDL's digit codes are consecutive, so the offset from 0 carries over; this needs the KeyCode
    // digits to be consecutive too.
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    // The Back button of Android acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_s: return KeyCode::S;
    case SDLK_w: return KeyCode::W;
    // Keys not listed here become None, which `pollEvents` ignores.
    default: return KeyCode::None;
    }
}

// SDL counts the middle button before the right one, whereas the input code gets 1 for right and 2
// for middle. Other buttons give -1 and are not passed on.
int buttonOf(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Adding a half rounds to the nearest step, so 0.5 becomes 128; the clamp keeps the result within
// a byte.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

struct WindowBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    struct Tex {
        SDL_Texture* tex;
        // Value of `frameNo` when the texture was last drawn; `dropUnused` goes by it.
        long long lastUsed;
    };
    std::unordered_map<uint64_t, Tex> textures;
    long long frameNo = 0;
    std::unordered_map<SDL_FingerID, int> fingers; // SDL finger -> our small finger id
    // Reused by every draw command, so its memory is kept instead of allocated anew each time.
    std::vector<SDL_Vertex> verts;

    // Textures belong to the renderer and the renderer to the window, so they go in that order.
    // The null checks cover an `open` that failed halfway, and the last call balances its
    // SDL_InitSubSystem.
    ~Impl() {
        for (auto& [k, t] : textures) SDL_DestroyTexture(t.tex);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Pixels are uploaded only when a key is first seen, so an image with new content needs a new
    // key until the old texture is dropped. A failed creation returns null and isn't cached, so
    // the next use tries again.
    SDL_Texture* texture(const TextureView& v) {
        auto it = textures.find(v.key);
        if (it != textures.end()) {
            it->second.lastUsed = frameNo;
            return it->second.tex;
        }
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, v.width,
                                           v.height);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, v.rgba, v.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures[v.key] = {t, frameNo};
        return t;
    }

    // Runs every 60 frames and drops what went unused for more than 120, so a texture lasts 121 to
    // 180 frames after its last use.
    void dropUnused() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (frameNo - it->second.lastUsed > 120) {
                SDL_DestroyTexture(it->second.tex);
                it = textures.erase(it);
            } else ++it;
        }
    }

    // Asks the renderer, not the window, since on high-density displays the output has more pixels
    // than the window has units. Zero sizes are ignored, and Screen is told only of real changes.
    void updateScreenSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::setResolution(w, h);
    }

    /// Window coordinates (y down) to screen pixels (y up).
    Vec2 toScreen(float x, float y) {
        // With a window of 800 by 600 and an output of 1600 by 1200, both factors are 2, so the
        // point (100, 50) becomes (200, 1100).
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, ww));
        float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, wh));
        return {x * sx, static_cast<float>(Screen::height()) - y * sy};
    }
};

std::unique_ptr<WindowBackend> WindowBackend::open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // From here on an early return destroys `b`, and its Impl releases whatever was created and
    // shuts the SDL subsystems down.
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->impl_ = std::make_unique<Impl>();
    Impl& m = *b->impl_;
    m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        Log::error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to SDL's software renderer where no accelerated one can be created.
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.renderer) {
        Log::error(std::string("Cannot draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    Input::setMouseCountsAsTouch(SDL_GetNumTouchDevices() == 0);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) Screen::setDpi(ddpi);
    // SDL sends text events only while text input is on.
    SDL_StartTextInput();
    // Gives Screen the real output size before the first frame, without waiting for a resize
    // event.
    m.updateScreenSize();
    return b;
}

WindowBackend::~WindowBackend() = default;

void WindowBackend::present(const Frame& frame) {
    Impl& m = *impl_;
    // Counted before drawing, so that textures used in this frame are stamped with its number.
    ++m.frameNo;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    for (const DrawCommand& c : frame.commands) {
        SDL_Rect clip{static_cast<int>(c.clip.x + 0.5f), static_cast<int>(c.clip.y + 0.5f),
                      static_cast<int>(c.clip.width + 0.5f), static_cast<int>(c.clip.height + 0.5f)};
        if (c.kind == DrawCommand::Kind::Fill) {
            // For a fill, `clip` is the area to paint, not a limit. Blending is off, so the colour
            // replaces what was there, alpha included.
            SDL_RenderSetClipRect(m.renderer, nullptr);
            SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m.renderer, byte(c.color.r), byte(c.color.g), byte(c.color.b), byte(c.color.a));
            SDL_RenderFillRect(m.renderer, &clip);
            continue;
        }
        SDL_RenderSetClipRect(m.renderer, &clip);
        // Without a texture SDL draws the triangles in their plain vertex colour; with one, that
        // colour multiplies the texture.
        SDL_Texture* tex = c.texture.valid() ? m.texture(c.texture) : nullptr;
        SDL_Color col{byte(c.color.r), byte(c.color.g), byte(c.color.b), byte(c.color.a)};
        m.verts.clear();
        for (const FrameVertex& v : c.vertices)
            m.verts.push_back(SDL_Vertex{{v.position.x, v.position.y}, col, {v.uv.x, v.uv.y}});
        SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m.renderer, tex, m.verts.data(), static_cast<int>(m.verts.size()), nullptr, 0);
    }
    SDL_RenderPresent(m.renderer);
    if (m.frameNo % 60 == 0) m.dropUnused();
}

// Reads the whole output as tightly packed rows of four bytes per pixel: 1280 by 720 needs
// 3,686,400 bytes.
bool WindowBackend::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    Impl& m = *impl_;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    if (w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    SDL_RenderSetClipRect(m.renderer, nullptr);
    return SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

void WindowBackend::pollEvents() {
    Impl& m = *impl_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Application::quit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            // One resize can send both events; the second changes nothing, because the size
            // already matches.
            case SDL_WINDOWEVENT_RESIZED: m.updateScreenSize(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            // Minimising and losing focus can both arrive for one action, so the same pause value
            // may be sent twice in a row.
            case SDL_WINDOWEVENT_FOCUS_LOST: Input::simulateAppPause(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: Input::simulateAppPause(false); break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. They are skipped here and for the
            // buttons, since the finger events below already report them.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::simulateMouseMove(m.toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                int b = buttonOf(e.button.button);
                // Moves first, so that the press or release takes place at the event's own
                // position.
                Input::simulateMouseMove(m.toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                if (b >= 0) Input::simulateMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(m.window, &ww, &wh);
            // Finger positions are fractions of the window, so they are scaled to window units
            // before the usual conversion: 0.5 of a width of 800 is 400.
            Vec2 p = m.toScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERDOWN) {
                // The lowest free small number, as phones number their fingers.
                int id = 0;
                // With fingers 0 and 1 down, lifting 0 frees its number and the next finger gets 0
                // again.
                auto used = [&](int n) {
                    for (auto& entry : m.fingers)
                        if (entry.second == n) return true;
                    return false;
                };
                while (used(id)) ++id;
                m.fingers[e.tfinger.fingerId] = id;
                Input::simulateTouchDown(id, p);
            } else if (auto it = m.fingers.find(e.tfinger.fingerId); it != m.fingers.end()) {
                if (e.type == SDL_FINGERMOTION) Input::simulateTouchMove(it->second, p);
                else {
                    // The final move makes the touch end where the finger was lifted. Erasing the
                    // entry afterwards frees its number.
                    Input::simulateTouchMove(it->second, p);
                    Input::simulateTouchUp(it->second);
                    m.fingers.erase(it);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeats; only the first press is passed on, so it counts as one
            // key-down.
            if (!e.key.repeat) {
                KeyCode k = keyOf(e.key.keysym.sym);
                if (k != KeyCode::None) {
                    if (e.type == SDL_KEYDOWN) Input::simulateKeyDown(k);
                    else Input::simulateKeyUp(k);
                }
            }
            break;
        case SDL_TEXTINPUT: Input::simulateText(e.text.text); break;
        default: break;
        }
    }
}

} // namespace engine::render
