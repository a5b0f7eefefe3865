#pragma once
// A register of objects that want game time stopped. The list is kept for the run; nothing in the
// game fills it yet, so UpdateTimeScale (which nothing calls) would leave the time scale at 1.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <vector>

class StopTimeRegister : public engine::Component {
public:
    static inline std::vector<engine::Ref<StopTimeRegister>> instances;

    /// Time scale 0 while `instances` holds any entry, else 1.
    static void UpdateTimeScale();

    static void reflect(engine::TypeBuilder<StopTimeRegister>&) {}

private:
    static void resetStatics() { instances.clear(); }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);
};
