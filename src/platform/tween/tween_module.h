#pragma once
// The tween area. install() advances the tweens after routines and invocations each frame, drops
// the old scene's tweens when it unloads and every tween on World::reset.
namespace engine {
class TypeRegistry;
}

namespace engine::tween {

void registerTypes(TypeRegistry& registry);
void install();

} // namespace engine::tween
