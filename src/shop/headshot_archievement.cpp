/*
 * Fills this quest's row text by handing its key to the inherited describeTarget.
 */
#include "shop/headshot_archievement.h"

std::string HeadshotArchievement::description() const { return describeTarget("AchievementHeadShot"); }
