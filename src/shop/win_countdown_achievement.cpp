/*
 * Supplies the quest's row text through describeTarget, by text key.
 */
#include "shop/win_countdown_achievement.h"

std::string WinCountdownAchievement::description() const { return describeTarget("AchievementOnlineWinCountdown"); }
