#pragma once
// The seven-day reward popup (template "Daily Reward"): one reward per collecting day, seven days
// in a row of collecting, and after each day's collect a rewarded video that takes the next day's
// reward at once (and so skips that day). Missed days do not reset the run; once all seven are
// taken the popup is never offered again. The start screen opens it when a reward is due.
#include "foundation/interface/popup.h"
#include "platform/core/core.h"
#include "shop/daily_reward_item_controller.h"

#include <array>
#include <vector>

class DailyRewardController : public engine::Component {
public:
    /// Template of the popup.
    static constexpr const char* kTemplate = "Daily Reward";
    /// Rewards in the run; a day index of this or more means the run is over.
    static constexpr int kDays = 7;

    /// One day's reward: play-item stocks and coins.
    struct Reward {
        int health = 0;
        int superDamage = 0;
        int shield = 0;
        int freeze = 0;
        int coins = 0;
    };
    static constexpr std::array<Reward, kDays> kRewards{{
        {0, 0, 0, 0, 100},
        {0, 2, 0, 0, 0},
        {0, 0, 1, 1, 0},
        {0, 1, 1, 0, 200},
        {0, 0, 2, 0, 300},
        {1, 0, 2, 0, 300},
        {2, 0, 2, 0, 500},
    }};

    engine::Ref<Popup> popup;
    /// The collect button, and the video button that replaces it after the collect.
    engine::Ref<engine::Transform> collectButton;
    engine::Ref<engine::Transform> freeCollectButton;
    /// The seven day rows, by day index.
    std::vector<engine::Ref<DailyRewardItemController>> items;
    /// Authored; nothing reads it.
    bool freeButton = false;
    /// This popup already paid its video reward.
    bool isFreeBought = false;

    /// A reward is left in the run of seven and today's is not collected yet.
    static bool isAvailable();
    /// A new popup from the template under the top canvas; null (logged) without either.
    static DailyRewardController* ShowDailyReward();
    /// Opens the popup when a reward is due.
    static void checkDailyReward();
    /// Grants day `index`'s reward and lets the coin counters count to the new balance; an index
    /// outside the run grants nothing.
    static void applyReward(int index);

    /// Marks the row of day `index` as the one on offer.
    void UpdateUI(int index);
    /// Takes today's reward (once a day) and offers the video for the next day's.
    void CollectButton();
    /// A rewarded video that takes the next day's reward at once, then the popup hides.
    void FreeCollectButton();

    void start() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<DailyRewardController>& t);
};
