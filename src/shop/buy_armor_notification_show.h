#pragma once
// Marks where the character offer may be placed in a scene; it does nothing itself.
#include "platform/core/core.h"

class BuyArmorNotificationShow : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<BuyArmorNotificationShow>&) {}
};
