#pragma once
// One day's row of the seven-day reward popup. The row of the reward now on offer shows its
// `tick` in place of its day label.
#include "platform/core/core.h"

class DailyRewardItemController : public engine::Component {
public:
    /// The row's day label and the marker of the reward on offer (authored).
    engine::Ref<engine::Transform> dayText;
    engine::Ref<engine::Transform> tick;

    /// True shows the marker and hides the day label; false the reverse.
    void setTick(bool ticked);

    static void reflect(engine::TypeBuilder<DailyRewardItemController>& t);
};
