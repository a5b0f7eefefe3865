#pragma once
// The six online gifts of a day: the wait before each and what each grants.
#include <array>

class OnlineGiftList {
public:
    OnlineGiftList() = delete;

    /// Seconds of real time before each gift, counted from the previous collect.
    static inline const std::array<float, 6> packagesTime{600, 600, 600, 600, 600, 600};

    /// Grants gift `index`; an index outside the table grants nothing.
    static void applyReward(int index);
    /// Adds each amount above 0 to its stock or the coins, then counts the coin counters up.
    static void applyReward(int health, int superdamage, int shield, int freeze, int coin);
};
