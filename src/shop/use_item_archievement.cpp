/*
 * Builds the quest's row text by handing its key to describeTarget.
 */
#include "shop/use_item_archievement.h"

std::string UseItemArchievement::description() const { return describeTarget("AchievementUseItem"); }
