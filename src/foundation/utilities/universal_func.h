#pragma once
// Stateless arithmetic shared by every subsystem: ranges, angles in degrees (counter-clockwise
// from +x unless a function says otherwise), small vector steps, 64-bit rounding and colour
// texts. Nothing here keeps state.
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

class UniversalFunc {
public:
    UniversalFunc() = default;

    /// Both ends included, in either order of `a` and `b`.
    static bool isBeetween(float param, float a, float b);
    /// Exact text comparison; false for an empty list.
    static bool isExist(std::string_view str, const std::vector<std::string>& strs);
    /// The same transform (not one with the same name); false for an empty list.
    static bool isExist(const engine::Transform* transform, const std::vector<engine::Ref<engine::Transform>>& list);

    /// A rotation about z by the angle of `vector` plus `offset`, degrees.
    static engine::Quat vector2toQuaternion(engine::Vec2 vector, float offset);
    /// The angle of the vector in [0, 360) degrees; the zero vector gives 90.
    static float vector2ToAngle(engine::Vec2 p_vector2);
    /// `param` - `origin` wrapped into [-180, 180), degrees.
    static float offsetOfAngle(float param, float origin);
    /// Keeps `param` inside the bounds (either order); with `repeat` it wraps by the range
    /// instead, a value equal to the upper bound staying there. An empty range gives `bound1`.
    static float clamp(float param, float bound1, float bound2, bool repeat);
    /// At most `movesize` world units from `start` towards `end`; `end` once within reach.
    static engine::Vec2 moveTo(engine::Vec2 start, engine::Vec2 end, float movesize);
    /// 1 for 0 and above, else -1.
    static int laydau(float param);

    static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
    static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
    /// Truncates toward zero, then one lower for any negative value (whole ones too): callers
    /// pass coin amounts of 0 or more, where this is the plain floor.
    static int64_t FloorToLong(double x);

    /// "RRGGBB" or "RRGGBBAA", optionally after "#" and/or "0x"; any other length is opaque white.
    /// A pair that is not hexadecimal is logged and gives opaque white too.
    static engine::Color parseColor(std::string_view hexstring);
};
