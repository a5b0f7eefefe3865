#pragma once
// How a clip's time runs past its length.
//   Once          plays to the end, then the state stops and rewinds (the end pose stays shown)
//   Loop          starts again from 0
//   PingPong      runs back to 0, then forward again
//   ClampForever  holds the last pose and keeps playing
#include "platform/anim/named_enum.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

ENGINE_NAMED_ENUM_FIELD(WrapMode, "Once", "Loop", "PingPong", "ClampForever");

/// The clip-local time (0..length) of a state time under a wrap mode.
float wrapClipTime(double time, WrapMode mode, float length);

} // namespace engine
