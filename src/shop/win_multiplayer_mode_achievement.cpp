/*
 * Gets the quest's row text from describeTarget by key.
 */
#include "shop/win_multiplayer_mode_achievement.h"

std::string WinMultiplayerModeAchievement::description() const { return describeTarget("AchievementOnlineWinMultiplayer"); }
