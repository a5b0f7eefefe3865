/*
 * Forwards each call to one shared source, built on first use, so every caller advances the same
 * sequence and seeding restarts it for all.
 */
#include "platform/core/random.h"

namespace engine {

RandomSource& Random::source() {
    static RandomSource shared;
    return shared;
}

void Random::seed(std::uint32_t seed) { source().seed(seed); }
float Random::range(float a, float b) { return source().range(a, b); }
int Random::range(int a, int b) { return source().range(a, b); }
float Random::value() { return source().value(); }
glm::vec2 Random::insideUnitCircle() { return source().insideUnitCircle(); }

} // namespace engine
