#pragma once
// Every engine area and game type, registered and installed once per test program (headless:
// software drawing, null audio). Tests still reset the World themselves.
#include "app/register_types.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"

namespace testsupport {

inline void installGameOnce() {
    static bool installed = false;
    if (installed) return;
    registerAllTypes(engine::TypeRegistry::instance());
    installEngineAreas(true);
    installed = true;
}

/// An overlay canvas at the reference size: world units are screen pixels, (0, 0) is the
/// lower-left corner.
inline engine::GameObject* makeReferenceCanvas() {
    engine::GameObject* go = engine::GameObject::create("Canvas", true);
    go->addComponent<engine::Canvas>();
    auto* scaler = go->addComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    return go;
}

} // namespace testsupport
