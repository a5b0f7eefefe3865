/*
 * Has describeTarget build the quest's row text from its key.
 */
#include "shop/win_survival_achievement.h"

std::string WinSurvivalAchievement::description() const { return describeTarget("AchievementOnlineWinSurvival"); }
