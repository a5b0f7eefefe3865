/*
 * Registers the tween component types and ties the tween list to the world's frame phases, so
 * tweens advance, drop and clear through hooks.
 */
#include "platform/tween/tween_module.h"

#include "platform/core/world.h"
#include "platform/tween/tween_component.h"
#include "platform/tween/tween_move_component.h"
#include "platform/tween/tween_scale_component.h"
#include "platform/tween/tweens.h"

namespace engine::tween {

void registerTypes(TypeRegistry& registry) {
    registry.add<TweenComponent>("TweenComponent");
    registry.add<TweenMoveComponent>("TweenMoveComponent");
    registry.add<TweenScaleComponent>("TweenScaleComponent");
}

void install() {
    // Lasts for the whole process; without it a second call would add the hooks again and advance
    // tweens twice a frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    World& world = World::get();
    world.addHook(FramePhase::AfterRoutines, [] { Tweens::advance(); });
    world.addHook(FramePhase::SceneUnloading, [] { Tweens::dropSceneTweens(); });
    world.addHook(FramePhase::Reset, [] { Tweens::clear(); });
}

} // namespace engine::tween
