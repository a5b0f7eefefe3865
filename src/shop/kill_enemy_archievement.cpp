/*
 * Gives the inherited describeTarget the text key for this quest's row.
 */
#include "shop/kill_enemy_archievement.h"

std::string KillEnemyArchievement::description() const { return describeTarget("AchievementKillEnemy"); }
