/*
 * Connects the interface components to the engine: their types are registered under fixed names,
 * and install() hangs hooks on three frame phases of the world. In the input phase root canvases
 * are placed, layouts applied and pointers processed, in that order, so a touch is tested against
 * this frame's rectangles. The unloading and reset hooks drop what is shared across objects: the
 * pointer state and the active sets.
 */
#include "platform/ui/ui_module.h"

#include "platform/anim/active_set.h"
#include "platform/core/world.h"
#include "platform/input/input_module.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace engine::ui {

void registerTypes(TypeRegistry& r) {
    r.add<Canvas>("Canvas");
    r.add<CanvasScaler>("CanvasScaler");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<Graphic>("Graphic");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Selectable>("Selectable");
    r.add<Button>("Button");
    r.add<InputField>("InputField");
    r.add<ScrollRect>("ScrollRect");
    r.add<RectMask2D>("RectMask2D");
    r.add<Mask>("Mask");
    r.add<LayoutGroup>("LayoutGroup");
    r.add<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    r.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.add<GridLayoutGroup>("GridLayoutGroup");
    r.add<EventSystem>("EventSystem");
    r.add<EventTrigger>("EventTrigger");
}

void refreshLayout() {
    // Canvases go first, because the groups arrange children within the areas this pass has
    // placed.
    Canvas::updateAllRoots();
    LayoutGroup::updateAll();
}

void install() {
    // Without this flag a second call would add the hooks again and process each touch twice per
    // frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    input::install(); // input is polled before the touches are routed
    World::get().addHook(FramePhase::Input, [] {
        refreshLayout();
        EventSystem::process();
    });
    // Pointer state must not carry over into the next scene.
    World::get().addHook(FramePhase::SceneUnloading, [] { EventSystem::clearPointers(); });
    World::get().addHook(FramePhase::Reset, [] {
        EventSystem::clearPointers();
        ActiveSet<Canvas>::clear();
        ActiveSet<LayoutGroup>::clear();
    });
}

} // namespace engine::ui
