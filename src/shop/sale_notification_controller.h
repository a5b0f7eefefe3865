#pragma once
// Marks a sale notice in the scene data; it does nothing itself.
#include "platform/core/core.h"

class SaleNotificationController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<SaleNotificationController>&) {}
};
