#pragma once
// Marks an object of a weapon's parts: 0 belongs to the normal weapon, 1 to the skill weapon that
// a character with an animated skill shows while the skill runs. A weapon swap replaces every
// part marked so.
#include "platform/core/core.h"

#include <cstdint>

class WeaponRegister : public engine::Component {
public:
    /// 0 normal weapon, 1 skill weapon.
    int32_t Identity = 0;

    static void reflect(engine::TypeBuilder<WeaponRegister>& t);

    void start() override {}
};
