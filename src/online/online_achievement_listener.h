#pragma once
// The listener of online quests. Online quests receive no reports, so its set-up does nothing.
#include "platform/core/core.h"

class OnlineAchievementListener : public engine::Component {
public:
    /// Never set.
    static inline bool initialized = false;

    static void reflect(engine::TypeBuilder<OnlineAchievementListener>&) {}
};
