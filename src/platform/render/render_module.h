#pragma once
// The drawing area: cameras, sprite renderers, the draw list, debug lines, and the two
// backends. install() draws every frame at the drawing phase into the chosen backend:
//   Backend::Software  into memory (headless runs, tests; no video driver is touched);
//   Backend::Window    into an SDL window; falls back to Software (logged) when none opens.
// The main loop calls pollWindowEvents() before each World::step, so window input, quit and
// pause reach Input for that frame's poll.
#include "platform/core/type_registry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine::render {

enum class Backend { Software, Window };

void registerTypes(TypeRegistry& registry);
/// The software backend (what tests and headless runs use).
void install();
void install(Backend backend);
Backend activeBackend();

/// Window events into Input: quit asks the application to quit; minimising or losing focus
/// pauses the application, restoring or regaining focus resumes it.
void pollWindowEvents();

/// Off: frames are built only when a picture is asked for (readPixels, saveScreenshot, a
/// screenshot frame), so headless simulations and benchmarks do not pay for software drawing.
/// A picture taken then shows the world as it stands (effects included, see addPictureSource),
/// without the last frame's debug lines and overlay shapes. On by default and again after every World::reset.
void setDrawEveryFrame(bool everyFrame);
bool drawEveryFrame();
/// Whether this frame's drawing phase builds a picture (every frame, or a screenshot is due):
/// geometry queued for a frame that is not built is thrown away unseen.
bool frameDue();

/// Builds and presents a frame now (outside the frame loop: tools, tests).
void drawNow();
/// Called before a picture is built between drawn frames (readPixels or saveScreenshot after a
/// frame that was not drawn): other areas put their current geometry (effects) on the draw list.
void addPictureSource(std::function<void()> source);
/// The last drawn frame as RGBA8 rows from the top; draws one first when none was drawn.
bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
/// Writes the last drawn frame as a PNG; false (logged) when it cannot.
bool saveScreenshot(const std::filesystem::path& file);
/// Writes a screenshot right after frame `frame` (Time::frameCount, counted from 1) is drawn.
/// A frame already drawn (0 included) is refused with a logged error.
void screenshotAtFrame(const std::filesystem::path& file, long long frame);
/// Where the screenshot asked for by screenshotAtFrame stands; None again after World::reset.
enum class FrameShot { None, Pending, Written, Failed };
FrameShot frameShot();

} // namespace engine::render
