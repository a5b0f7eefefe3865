#pragma once
// What the two character offers share: which characters they may offer, the random pick among
// them and the character's preview and health on a popup.
#include "platform/core/core.h"
#include "wallet/shop_armor_list.h"

#include <vector>

class CharacterOfferPick {
public:
    CharacterOfferPick() = delete;

    /// Table positions of the characters the player does not own, in table order.
    static std::vector<int> notOwned();
    /// Each candidate gets a random key in [0, 1000); the last after a stable sort by key wins.
    /// -1 when there is none.
    static int pick(const std::vector<int>& candidates);
    /// A clone of the character's preview under `parent`, placed at its middle; a missing
    /// preview template is logged and skipped.
    static void placePreview(const ShopArmorList::Armor& armor, engine::Transform* parent);
    /// 100 + the health bonus, rounded to the nearest integer (halves to the even neighbour).
    static std::string healthText(const ShopArmorList::Armor& armor);
};
