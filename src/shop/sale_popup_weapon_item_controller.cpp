/*
 * Draws the card once, in start, from the catalogue row that WeaponID picks. Each label or image
 * is looked up by its path under the card, so a missing child is logged and skipped while the rest
 * still fill in.
 */
#include "shop/sale_popup_weapon_item_controller.h"

#include "platform/assets/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "wallet/weapon_pref.h"

#include <string>

namespace {
template <class T>
T* part(engine::GameObject* root, const std::string& path) {
    engine::GameObject* go = root ? root->findChild(path) : nullptr;
    T* c = go ? go->getComponent<T>() : nullptr;
    if (!c) engine::Log::error("Sale popup weapon card \"" + root->name() + "\" lacks \"" + path + "\"");
    return c;
}
} // namespace

void SalePopupWeaponItemController::reflect(engine::TypeBuilder<SalePopupWeaponItemController>& t) {
    t.field("WeaponID", &SalePopupWeaponItemController::WeaponID);
}

void SalePopupWeaponItemController::start() {
    const std::vector<WeaponPref::WeaponProperty>& weapons = WeaponPref::weapons();
    // An index outside the catalogue leaves the card as authored: with 10 weapons, -1 and 10 both
    // stop here and 9 passes.
    if (WeaponID < 0 || WeaponID >= static_cast<int>(weapons.size())) {
        engine::Log::error("Sale popup weapon card \"" + gameObject()->name() + "\" names no weapon (" +
                           std::to_string(WeaponID) + ")");
        return;
    }
    const WeaponPref::WeaponProperty& weapon = weapons[WeaponID];
    engine::GameObject* card = gameObject();
    if (auto* name = part<engine::Text>(card, "Name")) name->setText(weapon.name);
    if (auto* image = part<engine::Image>(card, "Image")) {
        engine::Ref<engine::Sprite> sprite = engine::Resources::load<engine::Sprite>("img_" + weapon.resourceName);
        // Without a sprite the authored picture stays, instead of being replaced by an empty one.
        if (sprite) image->sprite = sprite;
    }
    // Damage is handed over unscaled, so the catalogue value is itself the bar's fill.
    if (auto* bar = part<engine::Image>(card, "Info/Damage/Value/Image")) bar->fillAmount = weapon.damage;
    if (auto* delay = part<engine::Text>(card, "Info/Delay/Value")) delay->setText(weapon.delayDescribe);
    if (auto* power = part<engine::Text>(card, "Info/Power/Value")) power->setText(weapon.superDamageDescribe);
}
