/*
 * Swaps a row between its day label and its tick; either reference may be unset, and then that
 * half is skipped.
 */
#include "shop/daily_reward_item_controller.h"

void DailyRewardItemController::setTick(bool ticked) {
    if (tick) tick->gameObject()->setActive(ticked);
    if (dayText) dayText->gameObject()->setActive(!ticked);
}

void DailyRewardItemController::reflect(engine::TypeBuilder<DailyRewardItemController>& t) {
    t.field("dayText", &DailyRewardItemController::dayText);
    t.field("tick", &DailyRewardItemController::tick);
    t.method("setTick", &DailyRewardItemController::setTick);
}
