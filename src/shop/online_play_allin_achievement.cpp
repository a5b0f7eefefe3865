/*
 * Hands this quest's text key to describeTarget, inherited from the base.
 */
#include "shop/online_play_allin_achievement.h"

std::string OnlinePlayAllinAchievement::description() const { return describeTarget("AchievementOnlinePlayAllin"); }
