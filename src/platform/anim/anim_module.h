#pragma once
// The animation area: clip players, animators, the skeletal stand-in, particles, trails, lines.
// install() adds the animation-phase hook (clip players, then animators, skeletal stand-ins,
// particles and trails, each in the order they were enabled) and the asset loaders for
// ".anim.json" clips, ".controller.json" animator controllers and ".skeleton.json" skeleton data.
namespace engine {
class TypeRegistry;
}

namespace engine::anim {

void registerTypes(TypeRegistry& registry);
void install();

} // namespace engine::anim
