/*
 * Formats the row text with rank + 1, so a stored rank 0 reads as 1.
 */
#include "shop/online_top_achievement.h"

#include "foundation/language/game_language.h"
#include "platform/core/text_format.h"

std::string OnlineTopAchievement::description() const {
    return engine::text::format(GameLanguage::getText("AchievementOnlineTopRank"), rank + 1);
}
