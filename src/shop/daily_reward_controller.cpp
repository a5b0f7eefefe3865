/*
 * Runs the daily reward popup on top of DailyRewardPref, which holds the day index and today's
 * mark. checkDailyReward opens the popup if a reward is due, CollectButton pays the current row
 * and marks the day, and then the video button takes its place, whose success pays the row after
 * it. Both payments go through applyReward, and the stored index moves on with each, so the next
 * day continues behind the last reward paid.
 */
#include "shop/daily_reward_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/services/analytics_service.h"
#include "shop/daily_reward_pref.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <string>

namespace {
constexpr float kCoinCountSeconds = 0.6f;
}

bool DailyRewardController::isAvailable() {
    // Both tests are needed: getDayID steps back by one once today is marked, so after the last
    // reward the stored 7 still reads as 6 for the rest of that day.
    return DailyRewardPref::getDayID() < kDays && !DailyRewardPref::isTodayRewarded();
}

DailyRewardController* DailyRewardController::ShowDailyReward() {
    return UniGOFunc::InstantiatePopup<DailyRewardController>(kTemplate);
}

void DailyRewardController::checkDailyReward() {
    if (isAvailable()) ShowDailyReward();
}

void DailyRewardController::applyReward(int index) {
    // kRewards has rows 0 to 6; the guard keeps other indexes from reading outside it.
    if (index < 0 || index >= kDays) return;
    const Reward& r = kRewards[static_cast<size_t>(index)];
    if (r.health != 0) ItemPref::addHealthItem(r.health);
    if (r.superDamage != 0) ItemPref::addSuperDamageItem(r.superDamage);
    if (r.shield != 0) ItemPref::addShieldItem(r.shield);
    if (r.freeze != 0) ItemPref::addFreezeItem(r.freeze);
    if (r.coins != 0) GamePref::addCoin(r.coins);
    CoinController::UpdateUIAll(0.0f, kCoinCountSeconds);
}

void DailyRewardController::start() {
    if (collectButton) collectButton->gameObject()->setActive(true);
    if (freeCollectButton) freeCollectButton->gameObject()->setActive(false);
    UpdateUI(DailyRewardPref::getDayID());
}

void DailyRewardController::UpdateUI(int index) {
    for (size_t i = 0; i < items.size(); ++i)
        if (DailyRewardItemController* row = items[i].get()) row->setTick(static_cast<int>(i) == index);
}

void DailyRewardController::CollectButton() {
    // The mark does not change this value: with 2 stored it reads 2, setTodayRewarded stores 3,
    // and getDayID then gives 3 - 1 = 2.
    const int index = DailyRewardPref::getDayID();
    if (!DailyRewardPref::isTodayRewarded()) {
        applyReward(index);
        DailyRewardPref::setTodayRewarded();
    }
    // Moves the tick on to the reward the video offers; an index that matches no row unticks them
    // all.
    UpdateUI(index + 1);
    if (collectButton) collectButton->gameObject()->setActive(false);
    if (freeCollectButton) freeCollectButton->gameObject()->setActive(true);
    // The index is zero-based, so the first day logs dailyrewarded_0.
    engine::services::analytics().logEvent("dailyrewarded_" + std::to_string(index));
}

void DailyRewardController::FreeCollectButton() {
    engine::Ref<DailyRewardController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           if (!success || !self) return;
                                           // Limits the popup to one video payment; a further
                                           // success only hides it.
                                           if (!self->isFreeBought) {
                                               self->isFreeBought = true;
                                               const int day = DailyRewardPref::getDayID();
                                               applyReward(day + 1);
                                               // After collecting day 2 the store holds 3 and day
                                               // is 2: row 3 is paid and 4 is stored, so tomorrow
                                               // starts at 4. Storing day + 1 would offer row 3
                                               // again.
                                               DailyRewardPref::setDayID(day + 2);
                                           }
                                           if (self->popup) self->popup->hide();
                                       },
                                       this);
}

void DailyRewardController::onEnable() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(false);
}

void DailyRewardController::onDisable() {
    // Undoes the showAds(false) of onEnable. The removal check is repeated here so that closing
    // the popup does not turn ads on for a player who removed them.
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(true);
}

void DailyRewardController::reflect(engine::TypeBuilder<DailyRewardController>& t) {
    t.field("popup", &DailyRewardController::popup);
    t.field("collectButton", &DailyRewardController::collectButton);
    t.field("freeCollectButton", &DailyRewardController::freeCollectButton);
    t.field("items", &DailyRewardController::items);
    t.field("freeButton", &DailyRewardController::freeButton);
    t.field("isFreeBought", &DailyRewardController::isFreeBought);
    t.method("CollectButton", &DailyRewardController::CollectButton);
    t.method("FreeCollectButton", &DailyRewardController::FreeCollectButton);
}
