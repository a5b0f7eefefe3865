/*
 * Fetches the row text by its language key on every call, keeping no copy.
 */
#include "shop/buy_coins_archievement.h"

#include "foundation/language/game_language.h"

std::string BuyCoinsArchievement::description() const { return GameLanguage::getText("AchievementBuyCoins"); }
