/*
 * Holds what each gift grants and pays it out. The index version looks up a row and hands its
 * amounts to the other, which adds them to the stored items and coins and then refreshes the coin
 * counters.
 */
#include "online/online_gift_list.h"

#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

namespace {
struct GiftReward {
    int health, superdamage, shield, freeze, coin;
};
// Rows follow the field order above: index 2 grants two freeze items, index 5 grants 500 coins.
constexpr std::array<GiftReward, 6> kRewards{{
    {0, 0, 0, 0, 100},
    {0, 0, 0, 0, 200},
    {0, 0, 0, 2, 0},
    {0, 0, 2, 0, 0},
    {2, 0, 0, 0, 0},
    {0, 0, 0, 0, 500},
}};
} // namespace

void OnlineGiftList::applyReward(int index) {
    if (index < 0 || index >= static_cast<int>(kRewards.size())) return;
    const GiftReward& r = kRewards[static_cast<size_t>(index)];
    applyReward(r.health, r.superdamage, r.shield, r.freeze, r.coin);
}

void OnlineGiftList::applyReward(int health, int superdamage, int shield, int freeze, int coin) {
    if (health > 0) ItemPref::addHealthItem(health);
    if (superdamage > 0) ItemPref::addSuperDamageItem(superdamage);
    if (shield > 0) ItemPref::addShieldItem(shield);
    if (freeze > 0) ItemPref::addFreezeItem(freeze);
    if (coin > 0) GamePref::addCoin(coin);
    CoinController::UpdateUIAll(0.0f, 0.6f);
}
