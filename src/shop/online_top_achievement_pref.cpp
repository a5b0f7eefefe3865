/*
 * Takes a table of coin rewards from a callback and writes it to the preference store only once
 * the whole table has passed its checks. The requested flag is set before the request goes out and
 * is not cleared by a refused table, so later calls in the same run do nothing.
 */
#include "shop/online_top_achievement_pref.h"

#include "foundation/facade/global_function.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"

void OnlineTopAchievementPref::UpdateOnlineTopAchievement() {
    if (requested) return;
    requested = true;
    GlobalFunction::requestOnlineTopAchievement([](std::vector<Achieve> achieves) { storeAchieves(achieves); });
}

bool OnlineTopAchievementPref::storeAchieves(const std::vector<Achieve>& achieves) {
    if (achieves.size() > kMaxEntries) {
        engine::Log::warning("Top-rank rewards refused: " + std::to_string(achieves.size()) + " entries for " +
                             std::to_string(kMaxEntries) + " ranks; the rewards stay as they were");
        return false;
    }
    // Checked in a pass of its own: with coins 500, 300 and -1 the third entry refuses the table
    // before the first is written.
    for (size_t i = 0; i < achieves.size(); ++i) {
        if (!isValidCoin(achieves[i].coin)) {
            engine::Log::warning("Top-rank rewards refused: rank " + std::to_string(i + 1) + " pays " +
                                 std::to_string(achieves[i].coin) + " coins, outside 0.." + std::to_string(kMaxCoin) +
                                 "; the rewards stay as they were");
            return false;
        }
    }
    // Three entries write OTA0 to OTA2; OTA3 and OTA4 keep what they held.
    for (size_t i = 0; i < achieves.size(); ++i) engine::PreferenceStore::setInt(key(i), achieves[i].coin);
    engine::PreferenceStore::save();
    return true;
}
