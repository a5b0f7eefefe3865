#pragma once
// The input area: touches, mouse, keys, application pause, screen size, scripted input.
// install() polls input at the start of every frame (after due script events are fed) and
// forgets all input state on World::reset.
#include "platform/core/type_registry.h"

namespace engine::input {
void registerTypes(TypeRegistry& registry);
void install();
} // namespace engine::input
