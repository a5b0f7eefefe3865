#pragma once
// Marks where a connection check belongs; the check is the online service's side.
#include "platform/core/core.h"

class OnlineConnectionCheckController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<OnlineConnectionCheckController>&) {}
};
