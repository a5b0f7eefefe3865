/*
 * Builds the chest table on first use, then lays value lists over it: first the stored one, then
 * the one requested from GlobalCoinFunction. Both go through whyUnusable, which judges a list as a
 * whole, so a bad entry cannot leave the table half changed. The number of chests owned is not in
 * the table; it is read and written through ShopChestPref by index.
 */
#include "shop/shop_chest_list.h"

#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/shop_chest_pref.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

using engine::Log;
using engine::PreferenceStore;
using ChestItem = GlobalCoinFunction::ChestItem;

int ShopChestList::Chest::getNumber() const { return ShopChestPref::getChest(index); }

void ShopChestList::Chest::addNumber(int add) const { ShopChestPref::addChest(index, add); }

void ShopChestList::Chest::Open() const { OpenChestPopupController::OpenChest(this); }

engine::Ref<engine::Sprite> ShopChestList::Chest::getImage() const {
    return engine::Resources::load<engine::Sprite>(ResourceImage);
}

engine::Ref<engine::Sprite> ShopChestList::Chest::getImageOpen() const {
    return engine::Resources::load<engine::Sprite>(ResourceImage + " Open");
}

std::vector<ShopChestList::Chest>& ShopChestList::chests() {
    if (!_chests) {
        // The table must be assigned before the updates run, because updatePriceInformation calls
        // chests() again; with _chests still empty that would recurse without end.
        _chests = std::vector<Chest>{
            {0, "Chest 1", "Chest 1", "Chest 1", 1000, 20.0f, 100},
            {1, "Chest 2", "Chest 2", "Chest 2", 2500, 40.0f, 200},
            {2, "Chest 3", "Chest 3", "Chest 3", 4000, 60.0f, 300},
        };
        updatePriceInformation(getPriceInformation());
        GlobalCoinFunction::requestChestValue([](std::vector<ChestItem> list) { setPriceInformation(list); });
    }
    return *_chests;
}

const ShopChestList::Chest* ShopChestList::getAvailableChest() {
    for (const Chest& chest : chests())
        if (chest.getNumber() > 0) return &chest;
    return nullptr;
}

std::vector<ChestItem> ShopChestList::getPriceInformation() {
    const std::string stored = PreferenceStore::getString(ChestPriceKey, "");
    if (stored.empty()) return {};
    // Both broken JSON and entries of the wrong shape throw here; either way the caller gets an
    // empty list and the chests keep their values.
    try {
        return nlohmann::json::parse(stored).get<std::vector<ChestItem>>();
    } catch (const std::exception& e) {
        Log::error(std::string("The stored chest values do not read and are ignored: ") + e.what());
        return {};
    }
}

std::string ShopChestList::whyUnusable(const std::vector<ChestItem>& list) {
    const size_t count = _chests ? _chests->size() : 3;
    if (list.size() != count) return std::to_string(list.size()) + " entries for " + std::to_string(count) + " chests";
    for (size_t i = 0; i < list.size(); ++i) {
        const ChestItem& e = list[i];
        // A NaN chance would pass both range comparisons, so isfinite has to be tested as well.
        if (e.Coin < 0 || e.Coin > kMaxCoin || !std::isfinite(e.ArmorPercentage) || e.ArmorPercentage < 0.0f ||
            e.ArmorPercentage > 100.0f || e.DiamondPrice <= 0)
            return "entry " + std::to_string(i) + " is out of range";
    }
    return {};
}

void ShopChestList::updatePriceInformation(const std::vector<ChestItem>& list) {
    // Having no stored list is normal, so it passes without an error line; setPriceInformation
    // does refuse an empty list, as 0 entries for 3 chests.
    if (list.empty()) return;
    if (std::string why = whyUnusable(list); !why.empty()) {
        Log::error("Chest values refused (" + why + "); the chests keep theirs");
        return;
    }
    std::vector<Chest>& table = chests();
    for (size_t i = 0; i < table.size() && i < list.size(); ++i) {
        table[i].RewardCoin = list[i].Coin;
        table[i].RewardChampion = list[i].ArmorPercentage;
        table[i].price = list[i].DiamondPrice;
    }
}

void ShopChestList::setPriceInformation(const std::vector<ChestItem>& list) {
    if (std::string why = whyUnusable(list); !why.empty()) {
        Log::error("Chest values refused (" + why + "); nothing stored");
        return;
    }
    // Stored only after the check: a refused list must not overwrite a good one that the next run
    // would read.
    PreferenceStore::setString(ChestPriceKey, nlohmann::json(list).dump());
    PreferenceStore::save();
    updatePriceInformation(list);
}
