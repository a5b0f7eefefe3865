#pragma once
#include <string>

namespace engine {
class TypeRegistry;
}

/// Registers every engine and game type, once per run; the game, tests and benchmarks call it.
void registerAllTypes(engine::TypeRegistry& registry);
/// Adds every engine area's frame hooks and asset loaders (software drawing and null audio
/// when headless).
void installEngineAreas(bool headless);
/// Scripted input for the run; false (logged) when the file cannot be read.
bool loadInputScript(const std::string& file);
/// Writes a PNG of what the screen shows now.
bool saveScreenshot(const std::string& file);
/// Writes a PNG right after frame `frame` is drawn.
void screenshotAtFrame(const std::string& file, long long frame);
/// Window events (quit, pause, mouse, keys) into the engine, before each frame.
void pollPlatformEvents();
