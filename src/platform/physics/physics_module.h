#pragma once
// The physics area: Rigidbody2D, the colliders, the joints, PhysicsMaterial2D and Physics2D.
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace engine::physics {

/// Registers the physics components and the material asset under their plain names.
void registerTypes(TypeRegistry& registry);
/// Adds the fixed-step, scene-unload and reset hooks and the material loader (once).
void install();

enum class PointerPhase { Down, Drag, Up };
/// Pointer callbacks over 2D colliders: Down picks the collider under `worldPoint` and calls
/// onMouseDown on the enabled components of its object; Drag and Up go to that same object
/// (onMouseDrag, onMouseUp) wherever the pointer is then. Returns whether an object took it.
bool dispatchPointer(Vec2 worldPoint, PointerPhase phase);

} // namespace engine::physics
