#pragma once
// A marker on the shop window template; it has no behaviour of its own.
#include "platform/core/core.h"

class ShopDiamondController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ShopDiamondController>&) {}
};
