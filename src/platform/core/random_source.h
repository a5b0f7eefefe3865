#pragma once
// A seedable source of random numbers. `engine::Random` holds the game's shared one; code that
// needs its own repeatable sequence (a replay, a generator, a test) keeps its own instance.
// The sequence for a seed is fixed by this file alone (std::mt19937 and our own reductions,
// no std distributions), so it is the same on every compiler and standard library.
#include <glm/vec2.hpp>

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    /// Seeded from the machine's entropy, so every run differs.
    RandomSource();
    explicit RandomSource(std::uint32_t seed);

    /// Restarts the sequence: the same seed gives the same draws from here on.
    void seed(std::uint32_t seed);

    /// A value between a and b, both ends included, whichever of them is larger.
    /// A non-finite end gives 0 with a logged warning.
    float range(float a, float b);
    /// An integer in [a, b), the upper end excluded; a itself when b <= a.
    int range(int a, int b);
    /// In [0, 1], both ends included.
    float value();
    /// A point spread evenly over the disc of radius 1 around the origin, its edge included.
    glm::vec2 insideUnitCircle();
    /// The next raw draw of the generator, all 32 bits.
    std::uint32_t nextUInt32();

private:
    // Uniform in [0, count) without the bias of a plain modulo; count must be above 0.
    std::uint32_t below(std::uint32_t count);

    std::mt19937 generator_;
};

} // namespace engine
