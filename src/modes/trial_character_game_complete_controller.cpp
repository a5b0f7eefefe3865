/*
 * Fills the end panel of a character trial and sells the tried character, with
 * TrialSceneController::armorID as the index into the shared ShopArmorList table. Methods that
 * need the row look it up afresh and stop when the index is out of range. The coin and diamond
 * purchases test ownership, then that a price exists, then the balance, and take the money last.
 * The video path adds one watched ad at a time until the row's requirement is met. Every new
 * purchase ends in BuyComplete, which stores it and leaves the scene.
 */
#include "modes/trial_character_game_complete_controller.h"

#include "foundation/facade/global_function.h"
#include "modes/scene_manager.h"
#include "modes/start_scene_controller.h"
#include "modes/trial_scene_controller.h"
#include "wallet/coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

#include <string>

namespace {

// Valid ids run from 0 to size - 1: with 5 rows, both -1 and 5 are logged and give null, so
// callers must test the result. The pointer leads into the shared table, not to a copy.
ShopArmorList::Armor* triedArmor() {
    auto& table = ShopArmorList::armors();
    const int id = TrialSceneController::armorID;
    if (id < 0 || id >= static_cast<int>(table.size())) {
        engine::Log::error("The trial's character " + std::to_string(id) + " names no character");
        return nullptr;
    }
    return &table[static_cast<size_t>(id)];
}

// Works for a Ref to any component type; a field left unassigned in the scene is skipped.
template <class T>
void showIf(const engine::Ref<T>& t, bool on) {
    if (t) t->gameObject()->setActive(on);
}

} // namespace

void TrialCharacterGameCompleteController::show() { gameObject()->setActive(true); }

void TrialCharacterGameCompleteController::start() {
    ShopArmorList::Armor* row = triedArmor();
    if (!row) return;
    engine::Ref<engine::GameObject> source = row->getAnimationImage();
    if (source && CharacterAnimationImage) {
        // The preview becomes a child of its holder, and zeroing the anchored position drops
        // whatever offset the prefab was saved with.
        if (engine::GameObject* made = engine::instantiate(source.get(), CharacterAnimationImage->gameObject(), false))
            if (engine::RectTransform* r = made->rectTransform()) r->setAnchoredPosition({0.0f, 0.0f});
    } else if (!source) {
        // A missing preview is only logged; the prices and buttons below are still set, so the
        // character can be bought without its picture.
        engine::Log::error("Character \"" + row->ID + "\" has no preview \"" + row->animationImage + "\"");
    }
    UpdateUI();
}

void TrialCharacterGameCompleteController::UpdateUI() {
    ShopArmorList::Armor* row = triedArmor();
    if (!row) return;
    if (price) price->setText(std::to_string(row->price));
    if (DiamondPrice) DiamondPrice->setText(std::to_string(row->DiamondPrice));
    // With one ad watched out of three the label reads (1/3), the first number coloured by rich
    // text.
    if (VideoAds)
        VideoAds->setText("(<color=#FFDD18>" + std::to_string(row->pref().getAds()) + "</color>/" +
                          std::to_string(row->video) + ")");
    // Coins take precedence over diamonds: price 500 with DiamondPrice 20 shows the coin button
    // alone, price 0 with DiamondPrice 20 the diamond button alone. The video button depends on
    // neither.
    showIf(CoinPriceButton, row->price > 0);
    // Without a diamond price the button would hand the character out for nothing.
    showIf(DiamondPriceButton, row->price <= 0 && row->DiamondPrice > 0);
    showIf(VideoAdsButton, row->video > 0);
}

void TrialCharacterGameCompleteController::buyCoin() {
    ShopArmorList::Armor* row = triedArmor();
    if (!row) return;
    // Ownership comes before price and balance, so an owned character is not charged again and
    // plays even with an empty wallet.
    if (row->isHasBought()) {
        SceneManager::playingScene();
        return;
    }
    // A price of 0 would pass the balance test below and grant the character for free.
    if (row->price <= 0) {
        engine::Log::warning("Character \"" + row->ID + "\" is not sold for coins");
        return;
    }
    if (GamePref::getCoin() < row->price) {
        CoinController::NotEnoughCoinAll();
        return;
    }
    // Spending is adding a negative amount; the cast widens the price before the minus sign is
    // applied.
    GamePref::addCoin(-static_cast<int64_t>(row->price));
    CoinController::UpdateUIAll(0.0f, 0.6f);
    BuyComplete(*row);
}

void TrialCharacterGameCompleteController::buyDiamond() {
    ShopArmorList::Armor* row = triedArmor();
    if (!row) return;
    if (row->isHasBought()) {
        SceneManager::playingScene();
        return;
    }
    if (row->DiamondPrice <= 0) {
        engine::Log::warning("Character \"" + row->ID + "\" is not sold for diamonds");
        return;
    }
    if (GamePref::getDiamond() < row->DiamondPrice) {
        DiamondController::NotEnoughDiamondAll();
        return;
    }
    // Reached only with a positive price that the balance covers: 50 diamonds and a price of 30
    // leave 20.
    GamePref::addDiamond(-row->DiamondPrice);
    DiamondController::UpdateUIAll(0.0f, 0.6f);
    BuyComplete(*row);
}

void TrialCharacterGameCompleteController::BuyVideoAds() {
    if (!triedArmor()) return;
    // The id is copied now, so the reward goes to the character on offer when the ad was asked
    // for, even if armorID changes before the callback runs.
    const int id = TrialSceneController::armorID;
    engine::Ref<TrialCharacterGameCompleteController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self, id](bool success) {
                                           // The panel went with its scene: the trial is over.
                                           if (!success || !self) return;
                                           auto& table = ShopArmorList::armors();
                                           if (id < 0 || id >= static_cast<int>(table.size())) return;
                                           ShopArmorList::Armor& row = table[static_cast<size_t>(id)];
                                           row.pref().addAds(1);
                                           // The new ad is already counted here. With three
                                           // required, the first two ads repaint the label and the
                                           // third completes the purchase.
                                           if (row.pref().getAds() < row.video) self->UpdateUI();
                                           else BuyComplete(row);
                                       },
                                       this);
}

// Takes no payment itself, so callers must have settled the price first. The purchase and the
// equipped character are stored before the scene switch.
void TrialCharacterGameCompleteController::BuyComplete(ShopArmorList::Armor& row) {
    row.pref().buy();
    ShopArmorList::setCurrentArmor(row.index);
    SceneManager::playingScene();
}

void TrialCharacterGameCompleteController::close() {
    // Both flags are statics read by another scene, so they are set before the switch, and the
    // weapon flag is cleared to leave one tab requested.
    StartSceneController::showShopWeapon = false;
    StartSceneController::showShopArmor = true;
    SceneManager::startMenu();
}

void TrialCharacterGameCompleteController::reflect(engine::TypeBuilder<TrialCharacterGameCompleteController>& t) {
    t.field("CharacterAnimationImage", &TrialCharacterGameCompleteController::CharacterAnimationImage);
    t.field("CoinPriceButton", &TrialCharacterGameCompleteController::CoinPriceButton);
    t.field("DiamondPriceButton", &TrialCharacterGameCompleteController::DiamondPriceButton);
    t.field("VideoAdsButton", &TrialCharacterGameCompleteController::VideoAdsButton);
    t.field("price", &TrialCharacterGameCompleteController::price);
    t.field("DiamondPrice", &TrialCharacterGameCompleteController::DiamondPrice);
    t.field("VideoAds", &TrialCharacterGameCompleteController::VideoAds);
    t.method("show", &TrialCharacterGameCompleteController::show);
    t.method("buyCoin", &TrialCharacterGameCompleteController::buyCoin);
    t.method("buyDiamond", &TrialCharacterGameCompleteController::buyDiamond);
    t.method("BuyVideoAds", &TrialCharacterGameCompleteController::BuyVideoAds);
    t.method("close", &TrialCharacterGameCompleteController::close);
}
