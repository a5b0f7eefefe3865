#pragma once
// A set of teleport stations: once before its first frame every child becomes a station
// (station i on child i), each pointing back to this set.
#include "platform/core/core.h"

#include <vector>

class TeleStation;

class TeleportController : public engine::Component {
public:
    std::vector<engine::Ref<TeleStation>> stations;

    void start() override;

    static void reflect(engine::TypeBuilder<TeleportController>& t);
};
