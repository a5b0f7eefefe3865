#include "shop/shop_coin_controller.h"

#include "foundation/utilities/uni_go_func.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "shop/archievement_list.h"
#include "shop/shop_coin_first_buy_controller.h"
#include "shop/shop_coin_pref.h"
#include "shop/shop_coin_price_update.h"
#include "wallet/coin_controller.h"
#include "wallet/collected_coin_controller.h"
#include "wallet/game_pref.h"

#include <string>

void ShopCoinController::show(int tab) {
    engine::Log::info("The shop window is not built yet; tab " + std::to_string(tab) + " does not open");
}

ShopCoinController* ShopCoinController::openWindow() {
    engine::Ref<engine::GameObject> source = engine::Resources::load<engine::GameObject>(kTemplate);
    if (!source || !source->getComponent<ShopCoinController>()) {
        engine::Log::info("The shop window is not built yet (no \"ShopCoins\" template)");
        return nullptr;
    }
    engine::Canvas* canvas = UniGOFunc::uppderCanvas();
    if (!canvas) {
        engine::Log::error("No canvas to open the shop window in");
        return nullptr;
    }
    engine::GameObject* window = engine::instantiate(source.get(), canvas->gameObject(), false);
    return window ? window->getComponent<ShopCoinController>() : nullptr;
}

void ShopCoinController::start() {
    if (!firstbuyController)
        firstbuyController = engine::Ref<ShopCoinFirstBuyController>(getComponent<ShopCoinFirstBuyController>());
    if (!priceUpdate) priceUpdate = engine::Ref<ShopCoinPriceUpdate>(getComponentInChildren<ShopCoinPriceUpdate>(true));
}

void ShopCoinController::ItemBuySound() {}

void ShopCoinController::BuyCoinSound() {}

// --- coin packs ---------------------------------------------------------------------------------

void ShopCoinController::TouchButton(engine::Transform* row) {
    if (!row) return;
    lastTouchButton = engine::Ref<engine::Transform>(row);
    grantLastTouched();
}

void ShopCoinController::TouchButtonAt(int position) {
    engine::Transform* rows = priceUpdate ? priceUpdate->items.get() : nullptr;
    if (!rows || position < 0 || position >= rows->childCount()) {
        engine::Log::error("The shop window has no coin-pack row " + std::to_string(position));
        return;
    }
    TouchButton(rows->getChild(position));
}

void ShopCoinController::grantLastTouched() {
    if (!lastTouchButton) return;
    const int p = lastTouchButton->siblingIndex();
    const auto& table = ShopCoinPref::coinsInformation();
    if (p < 0 || p >= static_cast<int>(table.items.size())) {
        engine::Log::error("Coin-pack row " + std::to_string(p) + " has no pack in the table");
        return;
    }
    const bool before = ShopCoinFirstBuyController::isIDHadBought(p);
    const auto& pack = table.items[static_cast<size_t>(p)];
    if (!before) ShopCoinFirstBuyController::setIDHadBought(p);
    if (firstbuyController) firstbuyController->UpdateView();
    if (priceUpdate) priceUpdate->UpdatePrice();
    if (audioSource) audioSource->play();
    addCoin(pack.coin + (before ? pack.freecoin : pack.coin));
}

void ShopCoinController::addCoin(int numberOfCOin) {
    GamePref::addCoin(numberOfCOin);
    ArchievementList::instance().addBuyCoinsAchievement(1);
    if (CoinController* first = engine::Scenes::findObjectOfType<CoinController>()) first->updateUI(0.0f, 0.6f);
    CoinController::UpdateUIAll(1.5f, 0.6f);
    engine::Ref<ShopCoinController> self(this);
    onCoinAdd.raise();
    if (!self || !collectedCoinSimulate || !lastTouchButton) return;
    engine::GameObject* burst = engine::instantiate(collectedCoinSimulate->gameObject(), gameObject(), false);
    // The clone of the hidden burst starts inactive; its first activation hides it once (its
    // awake), so it is woken here before the burst shows it.
    if (burst) burst->setActive(true);
    auto* effect = burst ? burst->getComponent<CollectedCoinController>() : nullptr;
    engine::GameObject* from = lastTouchButton->gameObject()->findChild("Preview");
    if (!effect || !from || !coinIcon) {
        if (burst) engine::destroy(burst);
        return;
    }
    effect->collectedCoinAnimation(burst->transform(), from->transform(), coinIcon.get(), 1.2f, 0.4f, 0.7f, true);
}

void ShopCoinController::reflect(engine::TypeBuilder<ShopCoinController>& t) {
    t.field("coinIcon", &ShopCoinController::coinIcon);
    t.field("collectedCoinSimulate", &ShopCoinController::collectedCoinSimulate);
    t.field("onCoinAdd", &ShopCoinController::onCoinAdd);
    t.field("firstbuyController", &ShopCoinController::firstbuyController);
    t.field("priceUpdate", &ShopCoinController::priceUpdate);
    t.field("audioSource", &ShopCoinController::audioSource);
    t.method("show", &ShopCoinController::show);
    t.method("TouchButton", &ShopCoinController::TouchButtonAt);
}
