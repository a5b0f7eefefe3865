/*
 * Ties the workers to the world's frame phases once, so repeated calls to install() add no second
 * pair of hooks.
 */
#include "platform/web/web_module.h"

#include "platform/core/world.h"
#include "platform/web/web_workers.h"

namespace engine::web {

void registerTypes(TypeRegistry&) {}

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::get().addHook(FramePhase::Input, [] { WebWorkers::get().deliverFinished(); });
    World::get().addHook(FramePhase::Reset, [] { WebWorkers::get().cancelAll(); });
}

} // namespace engine::web
