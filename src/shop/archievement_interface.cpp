/*
 * Keeps one quest's progress, claims and renewal day in the preference store and pays its reward.
 * The stored settings are built together from `prefKey` on first use, and the methods below reach
 * them through their accessors. Reports raise the progress, a claim records its day before it
 * pays, and the daily renewal puts the progress back. The renewal has to run before progress is
 * read or raised on a new day; the quest table does this whenever it hands out a quest.
 */
#include "shop/archievement_interface.h"

#include "foundation/language/game_language.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/store/preference_store.h"
#include "shop/online_top_achievement_pref.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/shop_chest_list.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

void ArchievementInterface::makePrefs() const {
    // `pref_` stands for all four settings, which are made in one go. `prefKey` must therefore be
    // final before the first access, since a later change would not reach them.
    if (pref_) return;
    pref_.emplace(prefKey + "value", defaultValue);
    rewardedCount_.emplace(prefKey + "count", 0);
    pickedRewardTime_.emplace(prefKey + "time", "");
    resetRewardToday_.emplace(prefKey + "check", "");
}

const GameIntegerPreference& ArchievementInterface::pref() const {
    makePrefs();
    return *pref_;
}

const GameIntegerPreference& ArchievementInterface::rewardedCount() const {
    makePrefs();
    return *rewardedCount_;
}

const GameStringPreference& ArchievementInterface::pickedRewardTime() const {
    makePrefs();
    return *pickedRewardTime_;
}

const GameStringPreference& ArchievementInterface::resetRewardToday() const {
    makePrefs();
    return *resetRewardToday_;
}

void ArchievementInterface::addCount(int add) const {
    // Progress grows past the target until a renewal; it only must not wrap.
    long long sum = static_cast<long long>(progress()) + add;
    // The sum is taken in 64 bits, so it can be compared before narrowing: 2147483000 + 1000 gives
    // 2147484000, which is stored as 2147483647.
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    pref().setValue(static_cast<int>(sum));
}

bool ArchievementInterface::isPickedRewardToday() const {
    return pickedRewardTime().getValue() == engine::Clock::todayText();
}

int ArchievementInterface::getBonusCoin() const {
    if (bonusCoinPrefKey.empty() || !engine::PreferenceStore::hasKey(bonusCoinPrefKey)) return bonusCoins;
    const int stored = engine::PreferenceStore::getInt(bonusCoinPrefKey, bonusCoins);
    if (OnlineTopAchievementPref::isValidCoin(stored)) return stored;
    // Written before tables were checked, or by hand: the built-in reward stands.
    engine::Log::warning("Quest \"" + name() + "\": stored reward " + std::to_string(stored) + " under \"" +
                         bonusCoinPrefKey + "\" is out of range; paying " + std::to_string(bonusCoins));
    return bonusCoins;
}

// Progress is not compared with the target here, so the caller must only claim a quest that has
// reached it.
void ArchievementInterface::setPicked() const {
    if (rewardOnceADay && isPickedRewardToday()) return;
    // Storing the day ahead of the payment makes a second call on the same day stop at the check
    // above for a once-a-day quest.
    pickedRewardTime().setValue(engine::Clock::todayText());
    GamePref::addCoin(getBonusCoin());
    if (chestID >= 0) {
        const auto& chests = ShopChestList::chests();
        // The coins are already paid at this point, so an index past the table costs the player
        // only the chest.
        if (static_cast<size_t>(chestID) < chests.size()) {
            const ShopChestList::Chest& chest = chests[static_cast<size_t>(chestID)];
            chest.addNumber(1);
            OpenChestPopupController::OpenChest(&chest);
        } else {
            engine::Log::error("Quest \"" + name() + "\" names chest " + std::to_string(chestID) +
                               ", which the chest table lacks; no chest is paid");
        }
    }
    CoinController::UpdateUIAll(0.0f, 0.6f);
    rewardedCount().setValue(rewardedCount().getValue() + 1);
    // Surplus progress is dropped, not carried over: with a target of 10 and a default of 0, a
    // claim at 13 restarts at 0, not at 3.
    if (!rewardOnceADay) pref().setValue(defaultValue);
}

void ArchievementInterface::UpdateTodayAchievement() {
    if (!rewardOnceADay) return;
    const std::string today = engine::Clock::todayText();
    // The days are compared for equality, not order, so a clock set back to an earlier day also
    // triggers a renewal.
    if (resetRewardToday().getValue() == today) return;
    // Stored before the hook runs, so a renewal requested from inside `resetArchievement` returns
    // at the check above instead of recursing.
    resetRewardToday().setValue(today);
    pref().setValue(defaultValue);
    resetArchievement();
}

void ArchievementInterface::reflect(engine::TypeBuilder<ArchievementInterface>& t) {
    t.base<engine::DataAsset>();
    t.field("maximumValue", &ArchievementInterface::maximumValue);
    t.field("defaultValue", &ArchievementInterface::defaultValue);
    t.field("bonusCoins", &ArchievementInterface::bonusCoins);
    t.field("bonusCoinPrefKey", &ArchievementInterface::bonusCoinPrefKey);
    t.field("chestID", &ArchievementInterface::chestID);
    t.field("completedOrder", &ArchievementInterface::completedOrder);
    t.field("prefKey", &ArchievementInterface::prefKey);
    t.field("rewardOnceADay", &ArchievementInterface::rewardOnceADay);
}

std::string ArchievementInterface::describeTarget(const char* textId) const {
    return engine::text::format(GameLanguage::getText(textId), maximumValue);
}
