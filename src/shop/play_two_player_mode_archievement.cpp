/*
 * Lets the inherited describeTarget build the row from this quest's key.
 */
#include "shop/play_two_player_mode_archievement.h"

std::string PlayTwoPlayerModeArchievement::description() const { return describeTarget("AchievementPlayTwoPlayerMode"); }
