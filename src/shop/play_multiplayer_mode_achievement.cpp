/*
 * Passes the key of this quest's text to the inherited describeTarget.
 */
#include "shop/play_multiplayer_mode_achievement.h"

std::string PlayMultiplayerModeAchievement::description() const { return describeTarget("AchievementOnlinePlayMultiplayer"); }
