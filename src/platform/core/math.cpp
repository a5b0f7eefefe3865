#include "platform/core/math.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::math {
namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

Vec3 eulerAngles(const Quat& q) {
    Vec3 e = glm::eulerAngles(q) * Rad2Deg;
    return {wrap360(e.x), wrap360(e.y), eulerZ(q)};
}

Quat fromEuler(const Vec3& degrees) {
    // z, then x, then y, applied to a vector in that order.
    Quat qz = glm::angleAxis(degrees.z * Deg2Rad, Vec3(0, 0, 1));
    Quat qx = glm::angleAxis(degrees.x * Deg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(degrees.y * Deg2Rad, Vec3(0, 1, 0));
    return qy * qx * qz;
}

} // namespace engine::math
