#pragma once
// The game's shared random numbers, for code that does not keep a source of its own.
// Unseeded, every run differs; tests call `seed` first to get a repeatable sequence.
// Main thread only: the shared source has no lock.
#include "platform/core/random_source.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(std::uint32_t seed);

    /// Between a and b with both ends included, also when a > b.
    static float range(float a, float b);
    /// In [a, b), the upper end excluded; a when b <= a.
    static int range(int a, int b);
    /// In [0, 1], both ends included.
    static float value();
    /// Evenly over the disc of radius 1, its edge included.
    static glm::vec2 insideUnitCircle();

    /// The shared source itself, for code that takes a `RandomSource&`.
    static RandomSource& source();
};

} // namespace engine
