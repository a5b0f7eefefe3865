/*
 * Measures the wait as the unscaled clock minus rootTimePoint, so a reset only moves that point to
 * now and re-enables the notice.
 */
#include "shop/spin_reward_pref.h"

#include "platform/core/time.h"

float SpinRewardPref::getSpinTime() { return static_cast<float>(engine::Time::unscaledTime()) - rootTimePoint; }

void SpinRewardPref::resetSpinTime() {
    disablePopup = false;
    rootTimePoint = static_cast<float>(engine::Time::unscaledTime());
}

void SpinRewardPref::resetStatics() {
    spinWaitTime = 1200.0f;
    rootTimePoint = 0.0f;
    disablePopup = false;
}
