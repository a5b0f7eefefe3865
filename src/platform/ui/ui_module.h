#pragma once
// The interface area: canvases, images, labels, controls, layout groups and pointer events.
// install() (which installs input first) places the root canvases, applies the layouts and
// routes the touches right after input is polled each frame.
#include "platform/core/type_registry.h"

namespace engine::ui {
void registerTypes(TypeRegistry& registry);
void install();
/// Places the root canvases and applies the layouts now (the frame does it before touches are
/// routed and before drawing; tests call it after building a screen).
void refreshLayout();
} // namespace engine::ui
