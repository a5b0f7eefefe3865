/*
 * Names the text key from which the inherited describeTarget builds the row.
 */
#include "shop/high_score_archievement.h"

std::string HighScoreArchievement::description() const { return describeTarget("AchievementHighScore"); }
