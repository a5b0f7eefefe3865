#pragma once
// The popup of the seven-day reward. The start screen asks whether a reward is due and opens the
// popup; the popup itself (its template "Daily Reward", the rows, collect and video buttons) is
// not built yet, so opening it only says so in the log.
class DailyRewardController {
public:
    DailyRewardController() = delete;

    /// Template of the popup.
    static constexpr const char* kTemplate = "Daily Reward";

    /// A reward is left in the run of seven and today's is not collected yet.
    static bool isAvailable();
    /// Opens a new popup from the template; logs and opens nothing while the template is missing.
    static void ShowDailyReward();
};
