/*
 * Works on positions in the ShopArmorList table: notOwned collects them, pick draws one, and the
 * result indexes the same table. The other two helpers put an Armor's preview and health text on a
 * popup.
 */
#include "shop/character_offer_pick.h"

#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

std::vector<int> CharacterOfferPick::notOwned() {
    std::vector<int> out;
    std::vector<ShopArmorList::Armor>& table = ShopArmorList::armors();
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i].isHasBought()) out.push_back(static_cast<int>(i));
    return out;
}

int CharacterOfferPick::pick(const std::vector<int>& candidates) {
    if (candidates.empty()) return -1;
    std::vector<std::pair<int, int>> keyed;
    for (int c : candidates) keyed.emplace_back(engine::Random::range(0, 1000), c);
    // Equal keys keep their list order, so a tie goes to the later candidate: positions 2, 5, 8
    // with keys 907, 412, 907 sort to 5, 2, 8 and 8 wins.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keyed.back().second;
}

void CharacterOfferPick::placePreview(const ShopArmorList::Armor& armor, engine::Transform* parent) {
    if (!parent) return;
    engine::Ref<engine::GameObject> preview = armor.getAnimationImage();
    if (!preview) {
        engine::Log::warning("No preview template \"" + armor.animationImage + "\" for the character \"" + armor.ID +
                             "\"; the offer shows none");
        return;
    }
    engine::GameObject* clone = engine::instantiate(preview.get(), parent->gameObject());
    if (engine::RectTransform* r = clone->rectTransform()) r->setAnchoredPosition({0.0f, 0.0f});
}

std::string CharacterOfferPick::healthText(const ShopArmorList::Armor& armor) {
    // nearbyint follows the current rounding mode, by default halves to even: a bonus of 12.5
    // gives 112.5 and shows 112, while 13.5 gives 113.5 and shows 114.
    return std::to_string(static_cast<long long>(std::nearbyint(100.0 + static_cast<double>(armor.boostHealth))));
}
