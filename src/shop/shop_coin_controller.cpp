#include "shop/shop_coin_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/sound/sound_controller.h"
#include "foundation/utilities/uni_go_func.h"
#include "modes/scene_manager.h"
#include "platform/assets/resources.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "wallet/coin_controller.h"
#include "wallet/collected_coin_controller.h"

#include <string>

namespace {

void playShared(const engine::Ref<engine::AudioClip>& clip) {
    SoundController* sound = SoundController::i();
    if (!clip || !sound || !sound->AudioSource) return;
    sound->AudioSource->playOneShot(clip);
}

} // namespace

void ShopCoinController::show(int id) {
    CoinController::UpdateUIAll(0.0f, 0.6f);
    gameObject()->setAsLastSibling();
    gameObject()->setActive(false);
    gameObject()->setActive(true);
    switchTab(id);
    lastShowTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void ShopCoinController::switchTab(int id) {
    for (size_t i = 0; i < Panels.size(); ++i)
        if (Panels[i]) Panels[i]->gameObject()->setActive(static_cast<int>(i) == id);
    for (size_t i = 0; i < Tabs.size(); ++i)
        if (Tabs[i]) Tabs[i]->interactable = static_cast<int>(i) != id;
}

void ShopCoinController::close() {
    if (engine::Time::realtimeSinceStartup() - lastShowTime < kCloseGuardSeconds) return;
    gameObject()->setActive(false);
    if (changedWeapon) {
        SceneManager::resetCurrentScene();
        changedWeapon = false;
    }
}

void ShopCoinController::ItemBuySound() {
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
    if (collectedCoinSimulate) collectedCoinSimulate->gameObject()->setActive(false);
}

void ShopCoinController::onEnable() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(false);
}

void ShopCoinController::onDisable() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(true);
}

ShopCoinController* ShopCoinController::openWindow() {
    engine::Ref<engine::GameObject> source = engine::Resources::load<engine::GameObject>(kTemplate);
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
    if (!held) held = engine::Ref<ShopCoinController>(openWindow());
    if (held) held->show(tab);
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
}
