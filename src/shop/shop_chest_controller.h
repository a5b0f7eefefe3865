#pragma once
// A marker on the shop window template; it has no behaviour of its own.
#include "platform/core/core.h"

class ShopChestController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ShopChestController>&) {}
};
