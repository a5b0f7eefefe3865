#pragma once
// One quest, an authored data asset ("<Kind>" in resources/<scriptName>.json). It carries its
// target, the coin reward, an optional chest and whether it renews every calendar day or after
// each claim; its progress, claim count and days live in the preference store under its
// `prefKey`, so every report counts across runs:
//   prefKey+"value" progress (default `defaultValue`), prefKey+"count" claims ever paid,
//   prefKey+"time" day of the last claim, prefKey+"check" day of the last daily renewal.
// Days are the engine clock's "dd/MM/yyyy"; a missing day reads as a day other than today.
//
// A once-a-day quest renews (progress back to `defaultValue`) the first time it is touched on a
// new day, also when that day began while the game ran: a quest claimed before midnight cannot
// be claimed again after midnight on the progress that paid the first claim.
//
// Main thread only.
#include "foundation/settings/game_integer_preference.h"
#include "foundation/settings/game_string_preference.h"
#include "platform/assets/data_asset.h"
#include "platform/core/type_registry.h"

#include <optional>
#include <string>

class ArchievementInterface : public engine::DataAsset {
public:
    /// The target.
    int maximumValue = 0;
    /// The progress a renewal restores.
    int defaultValue = 0;
    /// Coins paid per claim.
    int bonusCoins = 0;
    /// When not empty and stored, the int under this key replaces `bonusCoins`.
    std::string bonusCoinPrefKey;
    /// Row of the chest table paid with each claim; -1: none.
    int chestID = -1;
    /// Carried by the assets, read by nothing.
    int completedOrder = 0;
    /// Prefix of the stored keys; unique among the quests.
    std::string prefKey;
    /// True: renews every calendar day; false: renews after each claim.
    bool rewardOnceADay = true;

    /// The row text.
    virtual std::string description() const = 0;
    /// Runs on each daily renewal, after the progress is restored.
    virtual void resetArchievement() {}

    // The four stored settings, made from `prefKey` on first use.
    const GameIntegerPreference& pref() const;
    const GameIntegerPreference& rewardedCount() const;
    const GameStringPreference& pickedRewardTime() const;
    const GameStringPreference& resetRewardToday() const;

    int progress() const { return pref().getValue(); }
    /// progress := progress + add, saved.
    void addCount(int add) const;
    /// The day of the last claim is today.
    bool isPickedRewardToday() const;
    /// The stored reward under `bonusCoinPrefKey` when present, else `bonusCoins`.
    int getBonusCoin() const;
    /// Pays a claim: coins, the chest, the claim count; a per-claim quest starts over. A
    /// once-a-day quest already claimed today pays nothing.
    void setPicked() const;
    /// The daily renewal: once-a-day quests whose renewal day is not today restore their
    /// progress, store today and run `resetArchievement`.
    void UpdateTodayAchievement();
    /// Only the renewal; nothing calls it.
    void init() { UpdateTodayAchievement(); }

    static void reflect(engine::TypeBuilder<ArchievementInterface>& t);

protected:
    /// The text `textId` of the device language with `maximumValue` as {0}.
    std::string describeTarget(const char* textId) const;

private:
    void makePrefs() const;
    mutable std::optional<GameIntegerPreference> pref_;
    mutable std::optional<GameIntegerPreference> rewardedCount_;
    mutable std::optional<GameStringPreference> pickedRewardTime_;
    mutable std::optional<GameStringPreference> resetRewardToday_;
};
