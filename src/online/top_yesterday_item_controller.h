#pragma once
// One row of the previous day's board; it has no behaviour yet.
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class TopYesterdayItemController : public engine::Component {
public:
    engine::Ref<engine::Text> recorderName;
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Text> score;

    static void reflect(engine::TypeBuilder<TopYesterdayItemController>& t) {
        t.field("recorderName", &TopYesterdayItemController::recorderName);
        t.field("flag", &TopYesterdayItemController::flag);
        t.field("score", &TopYesterdayItemController::score);
    }
};
