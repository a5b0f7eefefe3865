/*
 * Runs the shop window from opening to closing. showIn reuses or creates a window, and show puts
 * it on a tab. A press on a coin-pack row passes through lastTouchButton to grantLastTouched,
 * which marks the pack, redraws the rows and hands the amount to addCoin for the wallet and the
 * animation. markChanged records a changed choice in changedWeapon, which makes close reset the
 * current scene.
 */
#include "shop/shop_coin_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/sound/sound_controller.h"
#include "foundation/utilities/uni_go_func.h"
#include "modes/scene_manager.h"
#include "platform/assets/resources.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "shop/archievement_list.h"
#include "shop/shop_coin_first_buy_controller.h"
#include "shop/shop_coin_pref.h"
#include "shop/shop_coin_price_update.h"
#include "wallet/coin_controller.h"
#include "wallet/collected_coin_controller.h"
#include "wallet/game_pref.h"

#include <string>

namespace {

// Without a clip, a controller or its source the call is silent, so callers need no checks of
// their own.
void playShared(const engine::Ref<engine::AudioClip>& clip) {
    SoundController* sound = SoundController::i();
    if (!clip || !sound || !sound->AudioSource) return;
    sound->AudioSource->playOneShot(clip);
}

} // namespace

void ShopCoinController::show(int id) {
    CoinController::UpdateUIAll(0.0f, 0.6f);
    gameObject()->setAsLastSibling();
    // Switching off and on sends an already open window through onDisable and onEnable again.
    gameObject()->setActive(false);
    gameObject()->setActive(true);
    switchTab(id);
    lastShowTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

// With id 1, Panels[1] is shown and Tabs[1] locked. An id that matches no index hides all panels
// and leaves all tabs pressable. Null entries are skipped but keep their position, so both lists
// must stay in the same order.
void ShopCoinController::switchTab(int id) {
    for (size_t i = 0; i < Panels.size(); ++i)
        if (Panels[i]) Panels[i]->gameObject()->setActive(static_cast<int>(i) == id);
    for (size_t i = 0; i < Tabs.size(); ++i)
        if (Tabs[i]) Tabs[i]->interactable = static_cast<int>(i) != id;
}

void ShopCoinController::close() {
    // Ignores a close that comes within kCloseGuardSeconds of the last show, so the press that
    // opened the window cannot also shut it at once.
    if (engine::Time::realtimeSinceStartup() - lastShowTime < kCloseGuardSeconds) return;
    gameObject()->setActive(false);
    if (changedWeapon) {
        SceneManager::resetCurrentScene();
        changedWeapon = false;
    }
}

void ShopCoinController::ItemBuySound() {
    // Loaded on first use and then kept; a failed load leaves it null, so the next call tries
    // again.
    if (!MuaVatPhamAudio) MuaVatPhamAudio = engine::Resources::load<engine::AudioClip>(kItemBoughtClip);
    playShared(MuaVatPhamAudio);
}

void ShopCoinController::BuyCoinSound() { playShared(MuaVang); }

ShopCoinController* ShopCoinController::containing(const engine::Component& component) {
    return component.getComponentInParent<ShopCoinController>();
}

void ShopCoinController::markChanged(const engine::Component& component) {
    if (ShopCoinController* window = containing(component)) window->changedWeapon = true;
    else engine::Log::warning("A shop row outside a shop window changed a choice; nothing reloads");
}

void ShopCoinController::start() {
    firstbuyController = engine::Ref<ShopCoinFirstBuyController>(getComponent<ShopCoinFirstBuyController>());
    priceUpdate = engine::Ref<ShopCoinPriceUpdate>(getComponentInChildren<ShopCoinPriceUpdate>(true));
    if (collectedCoinSimulate) collectedCoinSimulate->gameObject()->setActive(false);
}

// Paired with onDisable. Both ask RemoveAdsPref afresh, so if ads are removed while the window is
// open, closing it does not call showAds(true).
void ShopCoinController::onEnable() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(false);
}

void ShopCoinController::onDisable() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(true);
}

ShopCoinController* ShopCoinController::openWindow() {
    engine::Ref<engine::GameObject> source = engine::Resources::load<engine::GameObject>(kTemplate);
    // The component is checked on the template before cloning, so a wrong template leaves no stray
    // object under the canvas.
    if (!source || !source->getComponent<ShopCoinController>()) {
        engine::Log::error("No shop window template \"ShopCoins\" with its ShopCoinController");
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

void ShopCoinController::showIn(engine::Ref<ShopCoinController>& held, int tab) {
    // close only deactivates the window, so a held one is reused; a new one is made when held is
    // empty or its window was destroyed.
    if (!held) held = engine::Ref<ShopCoinController>(openWindow());
    if (held) held->show(tab);
}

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
    // The sibling index is the pack's position in the table, so reordering the rows changes what
    // each one grants.
    const int p = lastTouchButton->siblingIndex();
    const auto& table = ShopCoinPref::coinsInformation();
    if (p < 0 || p >= static_cast<int>(table.items.size())) {
        engine::Log::error("Coin-pack row " + std::to_string(p) + " has no pack in the table");
        return;
    }
    // Read before the mark is set, because the payout depends on it. With built-in pack 0 (3500
    // coins, bonus 0) the first grant pays 3500 + 3500 = 7000 and later ones 3500 + 0 = 3500.
    const bool before = ShopCoinFirstBuyController::isIDHadBought(p);
    const auto& pack = table.items[static_cast<size_t>(p)];
    // The mark comes before both redraws, which read it to hide the badge and to show the bonus of
    // the next grant.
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
    // A listener of onCoinAdd may destroy this window; self is then null, and the check after the
    // event returns before any member is touched.
    engine::Ref<ShopCoinController> self(this);
    onCoinAdd.raise();
    if (!self || !collectedCoinSimulate || !lastTouchButton) return;
    engine::GameObject* burst = engine::instantiate(collectedCoinSimulate->gameObject(), gameObject(), false);
    // The clone of the hidden burst starts inactive; its first activation hides it once (its
    // awake), so it is woken here before the burst shows it.
    if (burst) burst->setActive(true);
    auto* effect = burst ? burst->getComponent<CollectedCoinController>() : nullptr;
    engine::GameObject* from = lastTouchButton->gameObject()->findChild("Preview");
    // If the effect, the row's Preview child or the icon is missing, the clone is destroyed rather
    // than left behind in the window.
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
    t.field("changedWeapon", &ShopCoinController::changedWeapon);
    t.field("audioSource", &ShopCoinController::audioSource);
    t.field("Panels", &ShopCoinController::Panels);
    t.field("Tabs", &ShopCoinController::Tabs);
    t.field("MuaVang", &ShopCoinController::MuaVang);
    t.field("lastTouchButton", &ShopCoinController::lastTouchButton);
    t.field("lastShowTime", &ShopCoinController::lastShowTime);
    t.method("show", &ShopCoinController::show);
    t.method("switchTab", &ShopCoinController::switchTab);
    t.method("close", &ShopCoinController::close);
    t.method("BuyCoinSound", &ShopCoinController::BuyCoinSound);
    // The registered name TouchButton leads to the position version, so a call by name passes a
    // row number.
    t.method("TouchButton", &ShopCoinController::TouchButtonAt);
}
