/*
 * Runs one weapon row from the table entry picked by WeaponID. Waking copies that entry into
 * `property` and writes the texts and pictures that stay fixed; updateUI then switches only the
 * parts that depend on ownership and on the active weapon. The buttons change the weapon's state
 * first and refresh afterwards, across all rows, because activating one weapon takes the mark from
 * another. An empty `property` means the row has no weapon, and the handlers then do nothing.
 */
#include "shop/weapon_item_controller.h"

#include "foundation/facade/global_function.h"
#include "modes/scene_manager.h"
#include "platform/assets/resources.h"
#include "platform/services/analytics_service.h"
#include "platform/tween/tween_component.h"
#include "platform/ui/image.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_row_view.h"
#include "wallet/coin_controller.h"

#include <string>

// Looked up through the base class on the first call and again if the cached reference has become
// empty.
engine::RectTransform* WeaponItemController::rectTransform() {
    if (!_rectTransform) _rectTransform = engine::Component::rectTransform();
    return _rectTransform.get();
}

void WeaponItemController::awake() {
    const auto& table = WeaponPref::weapons();
    // Valid IDs run from 0 to size - 1: with 12 weapons, 11 passes while -1 and 12 are refused.
    // The negative test must come before the cast to size_t below, which would turn -1 into a huge
    // index.
    if (WeaponID < 0 || WeaponID >= static_cast<int>(table.size())) {
        engine::Log::error("Weapon row \"" + gameObject()->name() + "\": WeaponID " + std::to_string(WeaponID) +
                           " names no weapon; the row stays empty");
        return;
    }
    property = table[static_cast<size_t>(WeaponID)];
    // The views must be found before fill, which writes the picture and the price into them.
    lockedView = gameObject()->findChild("Locked");
    enabledView = gameObject()->findChild("Enabled");
    fill();
}

void WeaponItemController::fill() {
    const std::string row = "Weapon row " + std::to_string(WeaponID);
    if (engine::Text* t = ShopRowView::textAt(gameObject(), "Name", row)) t->setText(property->name);
    engine::Ref<engine::Sprite> picture = engine::Resources::load<engine::Sprite>("img_" + property->resourceName);
    // Both views get the same picture now, so updateUI can swap them later without loading
    // anything. A missing view or \"Image\" child is passed over without a log.
    for (engine::GameObject* view : {lockedView.get(), enabledView.get()}) {
        engine::GameObject* go = view ? view->findChild("Image") : nullptr;
        if (engine::Image* image = go ? go->getComponent<engine::Image>() : nullptr) image->sprite = picture;
    }
    if (engine::Text* t = ShopRowView::textAt(lockedView.get(), "Buy/Cost", row))
        t->setText(std::to_string(property->price) + "   ");
    engine::GameObject* info = gameObject()->findChild("Info");
    engine::GameObject* bar = info ? info->findChild("Damage/Value/Image") : nullptr;
    // The damage value is used directly as the bar's fill, with no scaling here.
    if (engine::Image* image = bar ? bar->getComponent<engine::Image>() : nullptr) image->fillAmount = property->damage;
    if (engine::Text* t = ShopRowView::textAt(info, "Delay/Value", row)) t->setText(property->delayDescribe);
    if (engine::Text* t = ShopRowView::textAt(info, "Power/Value", row)) t->setText(property->superDamageDescribe);
}

void WeaponItemController::start() { updateUI(); }

void WeaponItemController::onEnable() {
    // Only the active weapon's row starts the centring routine, so rows do not compete for the
    // scroll position.
    if (property && property->isActive()) startRoutine(ShopRowView::centre(rectTransform()));
    updateUI();
}

void WeaponItemController::onDisable() {
    if (!coinShaking) return;
    for (engine::TweenComponent* tween : coinShaking->getComponents<engine::TweenComponent>()) engine::destroy(tween);
}

// Shows exactly one of the two views. For a weapon that is owned but not active, \"ActiveButton\"
// is shown while \"ActiveMark\" and \"Using Button\" are hidden.
void WeaponItemController::updateUI() {
    if (!property) return;
    const bool owned = property->isTakeOwn();
    if (lockedView) lockedView->setActive(!owned);
    if (enabledView) enabledView->setActive(owned);
    // The marks sit inside the enabled view, so they need no update while it is hidden.
    if (!owned || !enabledView) return;
    const bool active = property->isActive();
    ShopRowView::show(enabledView.get(), "ActiveMark", active);
    ShopRowView::show(enabledView.get(), "Using Button", active);
    ShopRowView::show(enabledView.get(), "ActiveButton", !active);
}

void WeaponItemController::updateUIAll() {
    for (WeaponItemController* row : engine::Scenes::findObjectsOfType<WeaponItemController>()) row->updateUI();
}

void WeaponItemController::buyButtonClicked() {
    if (!property) return;
    // A refused purchase leaves here before the weapon is activated, the window marked or the
    // sound played.
    if (!property->buy(false)) {
        CoinController::NotEnoughCoinAll();
        return;
    }
    engine::services::analytics().logEvent("waeponshop", "weaponname", property->name);
    // Must precede updateUIAll, which reads the active weapon again for each row; refreshed
    // earlier, the rows would still mark the previous one.
    property->setActive();
    // The counters start at once and take 0.6 s to count to the balance left after the purchase.
    CoinController::UpdateUIAll(0.0f, 0.6f);
    ShopCoinController::markChanged(*this);
    updateUIAll();
    ShopCoinController::ItemBuySound();
}

void WeaponItemController::activeButtonClicked() {
    // Ownership is checked here as well as by hiding the button, so a call from elsewhere cannot
    // activate a locked weapon.
    if (!property || !property->isTakeOwn()) return;
    property->setActive();
    updateUIAll();
    ShopCoinController::markChanged(*this);
}

void WeaponItemController::trialButtonClicked() {
    if (!property) return;
    // The video may finish after the window or its scene went: the trial then does not start.
    engine::Ref<WeaponItemController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           // `self` turns empty when the row is destroyed, so it
                                           // is tested before WeaponID is read through it.
                                           if (!success || !self) return;
                                           SceneManager::trialScene(self->WeaponID, 0);
                                       },
                                       this);
}

// `property` is not registered: awake takes it from the table by WeaponID.
void WeaponItemController::reflect(engine::TypeBuilder<WeaponItemController>& t) {
    t.field("WeaponID", &WeaponItemController::WeaponID);
    t.field("_rectTransform", &WeaponItemController::_rectTransform);
    t.field("lockedView", &WeaponItemController::lockedView);
    t.field("enabledView", &WeaponItemController::enabledView);
    t.field("coinShaking", &WeaponItemController::coinShaking);
    t.method("updateUI", &WeaponItemController::updateUI);
    t.method("buyButtonClicked", &WeaponItemController::buyButtonClicked);
    t.method("activeButtonClicked", &WeaponItemController::activeButtonClicked);
    t.method("trialButtonClicked", &WeaponItemController::trialButtonClicked);
}
