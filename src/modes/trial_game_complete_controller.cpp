/*
 * Fills the end panel of a weapon trial and sells the tried weapon, the WeaponPref row picked by
 * TrialSceneController::weaponID. start() places the preview and writes the price; buy() pays only
 * for a weapon not yet owned and then starts the game. Both stop at an index outside the table,
 * while close() needs no row.
 */
#include "modes/trial_game_complete_controller.h"

#include "modes/scene_manager.h"
#include "modes/start_scene_controller.h"
#include "modes/trial_scene_controller.h"
#include "platform/assets/resources.h"
#include "wallet/coin_controller.h"
#include "wallet/weapon_pref.h"

#include <string>

namespace {

// Null for an index below 0 or at the table's size and above, so callers must test the result.
const WeaponPref::WeaponProperty* triedWeapon() {
    const auto& table = WeaponPref::weapons();
    const int id = TrialSceneController::weaponID;
    if (id < 0 || id >= static_cast<int>(table.size())) {
        engine::Log::error("The trial's weapon " + std::to_string(id) + " names no weapon");
        return nullptr;
    }
    return &table[static_cast<size_t>(id)];
}

} // namespace

void TrialGameCompleteController::show() { gameObject()->setActive(true); }

void TrialGameCompleteController::start() {
    const WeaponPref::WeaponProperty* weapon = triedWeapon();
    if (!weapon) return;
    // The preview is found by name alone: the resource must be called resourceName plus "
    // Animation", with the space.
    const std::string name = weapon->resourceName + " Animation";
    engine::Ref<engine::GameObject> source = engine::Resources::load<engine::GameObject>(name);
    if (source && WeaponAnimation) {
        if (engine::GameObject* made = engine::instantiate(source.get(), WeaponAnimation->gameObject(), false))
            if (engine::RectTransform* r = made->rectTransform()) r->setAnchoredPosition({0.0f, 0.0f});
    } else if (!source) {
        engine::Log::error("No weapon preview \"" + name + "\"");
    }
    if (price) price->setText(std::to_string(weapon->price));
}

void TrialGameCompleteController::buy() {
    const WeaponPref::WeaponProperty* weapon = triedWeapon();
    if (!weapon) return;
    if (!weapon->isTakeOwn()) {
        // This one call both checks the balance and pays; false keeps the player on the panel with
        // nothing made active.
        if (!weapon->buy(false)) {
            CoinController::NotEnoughCoinAll();
            return;
        }
        weapon->setActive();
        CoinController::UpdateUIAll(0.0f, 0.6f);
    }
    // Reached by a fresh purchase and by a weapon that was already owned, which skips the payment.
    SceneManager::playingScene();
}

void TrialGameCompleteController::close() {
    // Both flags are written so that a shop tab requested earlier does not compete with this one.
    StartSceneController::showShopWeapon = true;
    StartSceneController::showShopArmor = false;
    SceneManager::startMenu();
}

void TrialGameCompleteController::reflect(engine::TypeBuilder<TrialGameCompleteController>& t) {
    t.field("WeaponAnimation", &TrialGameCompleteController::WeaponAnimation);
    t.field("price", &TrialGameCompleteController::price);
    t.method("show", &TrialGameCompleteController::show);
    t.method("buy", &TrialGameCompleteController::buy);
    t.method("close", &TrialGameCompleteController::close);
}
