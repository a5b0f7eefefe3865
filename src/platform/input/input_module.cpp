/*
 * Ties input to the world's frame and reset phases, with the hooks added once however often
 * install is called.
 */
#include "platform/input/input_module.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/screen.h"

namespace engine::input {

void registerTypes(TypeRegistry&) {}

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::get().addHook(FramePhase::Input, [] {
        // Feeding goes first, so an event due now is applied in this frame.
        InputScript::feedDue();
        Input::poll();
    });
    World::get().addHook(FramePhase::Reset, [] {
        Input::clear();
        InputScript::clear();
        Screen::reset();
    });
}

} // namespace engine::input
