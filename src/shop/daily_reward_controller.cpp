#include "shop/daily_reward_controller.h"

#include "platform/core/log.h"
#include "shop/daily_reward_pref.h"

bool DailyRewardController::isAvailable() {
    return DailyRewardPref::getDayID() < 7 && !DailyRewardPref::isTodayRewarded();
}

void DailyRewardController::ShowDailyReward() {
    engine::Log::info("The seven-day reward is not built yet; its popup does not open");
}
