#pragma once
// The previous day's board: its rows are authored; while enabled it only keeps an idle 2 s
// real-time loop running, which fills nothing yet.
#include "online/top_yesterday_item_controller.h"
#include "platform/core/core.h"

#include <vector>

class TopYesterdayController : public engine::Component {
public:
    std::vector<engine::Ref<TopYesterdayItemController>> items;
    bool initialized = false;

    void onEnable() override {
        stopAllRoutines();
        startRoutine(idle());
    }

    static void reflect(engine::TypeBuilder<TopYesterdayController>& t) {
        t.field("items", &TopYesterdayController::items);
        t.field("initialized", &TopYesterdayController::initialized);
    }

private:
    engine::Routine idle() {
        for (;;) co_await engine::wait::realtime(2.0f);
    }
};
