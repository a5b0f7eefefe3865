/*
 * Drives one package row. UpdateView is its redraw path, run when the row is enabled, when prices
 * change and after a purchase; it either hides the row or fills it and wires the buy button to
 * clickedBuy. clickedBuy grants through the package's script, redraws the rows it finds and then
 * raises onBought.
 */
#include "shop/shop_item_package_controller.h"

#include "foundation/interface/button_lurch_controller.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_item_packages_pref.h"
#include "shop/shop_package_function.h"
#include "shop/shop_package_interface.h"

#include <string>

namespace {
// Null when the path or the component is absent, so callers can skip parts that a row's layout
// leaves out.
template <class T>
T* firstUnder(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->findChild(path);
    return go ? go->getComponentInChildren<T>(true) : nullptr;
}
} // namespace

void ShopItemPackageController::awake() {
    priceToken_ = ShopPackageFunction::onPriceChanged.add(this, [this] {
        // An inactive row skips the redraw; onEnable brings it up to date when it is shown again.
        if (gameObject()->activeInHierarchy()) UpdateView();
    });
    listening_ = true;
}

void ShopItemPackageController::onDestroy() {
    // The token's starting value 0 does not tell whether awake registered a handler; listening_
    // does.
    if (listening_) ShopPackageFunction::onPriceChanged.remove(priceToken_);
    listening_ = false;
}

void ShopItemPackageController::UpdateView() {
    ShopPackageInterface* script = ShopItemPackagesPref::packageScript(packageID);
    if (!script || !script->isAvailableToBuy()) {
        gameObject()->setActive(false);
        return;
    }
    ShopItemPackagesPref::ItemPackageInfo& info = ShopItemPackagesPref::packages()[static_cast<size_t>(packageID)];
    engine::GameObject* go = gameObject();
    if (auto* title = firstUnder<engine::Text>(go, "Title")) title->text = info.title;
    if (auto* picture = firstUnder<engine::Image>(go, "Content/Image")) picture->sprite = info.image();
    const int sale = script->sale();
    if (engine::GameObject* badge = go->findChild("Content/Sale")) {
        // A sale of 30 shows "30%"; 0 and 100 hide the badge.
        badge->setActive(sale != 0 && sale != 100);
        if (auto* label = badge->getComponentInChildren<engine::Text>(true)) label->text = std::to_string(sale) + "%";
    }
    if (auto* price = firstUnder<engine::Text>(go, "Buy")) price->text = script->newPrice();
    if (auto* button = firstUnder<ButtonLurchController>(go, "Buy")) {
        // Each redraw adds the handler again; without the reset, one press would buy once per
        // earlier redraw.
        button->onClicked.reset();
        button->onClicked.add(this, [this] { clickedBuy(); });
    }
}

void ShopItemPackageController::clickedBuy() {
    ShopPackageInterface* script = ShopItemPackagesPref::packageScript(packageID);
    if (!script) return;
    engine::services::analytics().logEvent("packagespecial", "packageid", static_cast<long long>(packageID));
    script->buyPackage();
    // Other rows are redrawn too, since this purchase may change whether their packages are still
    // available.
    for (ShopItemPackageController* row : engine::Scenes::findObjectsOfType<ShopItemPackageController>())
        row->UpdateView();
    onBought.raise();
    ShopCoinController::ItemBuySound();
}

void ShopItemPackageController::reflect(engine::TypeBuilder<ShopItemPackageController>& t) {
    t.field("packageID", &ShopItemPackageController::packageID);
    t.field("onBought", &ShopItemPackageController::onBought);
    t.method("UpdateView", &ShopItemPackageController::UpdateView);
    t.method("clickedBuy", &ShopItemPackageController::clickedBuy);
}
