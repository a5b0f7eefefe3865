#pragma once
// Marks an object of a weapon look inside a fighter template: the body shows the look whose
// identifier fits its super-arrow count (0 normal look, 1 super-arrow look).
#include "platform/core/core.h"

#include <cstdint>

class WeaponIdentifier : public engine::Component {
public:
    /// 0 normal look, 1 super-arrow look.
    int32_t identifier = 0;

    static void reflect(engine::TypeBuilder<WeaponIdentifier>& t);
};
