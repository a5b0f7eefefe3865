/*
 * Offers a revive for coins or for a rewarded video, leaving the opening, the countdown and both
 * endings to flow_. What it adds is the coin payment and the connectivity probe that unlocks the
 * video button. startUI() comes first in each opening, since buying and closing do nothing while
 * the flow is not open. Most other methods are thin forwards that give the flow's operations names
 * on the component.
 */
#include "modes/save_me_menu_controller.h"

#include "platform/services/connectivity_service.h"
#include "platform/ui/button.h"
#include "platform/web/web.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

#include <memory>
#include <optional>

using engine::GameObject;
using engine::Log;

namespace {
constexpr const char* kVideoButtonPath = "Panel/VideoButton";
} // namespace

void SaveMeMenuController::startUI() {
    // Has to run before the probe starts: the flow stops all routines of this component, which
    // would end the new probe too, and so it also ends one left from an earlier opening.
    flow_.start();

    GameObject* videoObject = gameObject()->findChild(kVideoButtonPath);
    engine::Ref<engine::Button> video(videoObject ? videoObject->getComponent<engine::Button>() : nullptr);
    if (!video) {
        Log::error("SaveMeMenuController: no button \"" + std::string(kVideoButtonPath) + "\" below \"" +
                   gameObject()->name() + "\"");
        // Without the button only the probe is skipped; the offer is already open and can still be
        // paid with coins.
        return;
    }
    video->interactable = false;
    // The button is held by a Ref and tested again on the answer, as it may be gone by then.
    // Without a connection it stays off.
    startRoutine(checkInternetConnection([video](bool connected) {
        if (connected && video) video->interactable = true;
    }));
}

// The callback is taken by value so that the coroutine keeps its own copy across the waits; a
// reference could dangle.
engine::Routine SaveMeMenuController::checkInternetConnection(std::function<void(bool)> callback) {
    const std::string address = engine::ProjectSettings::getString("hosts.connectivityProbe");
    if (address.empty()) {
        // No page of our own to ask: the local stand-in answers, as for the other outside services.
        auto answer = std::make_shared<std::optional<bool>>();
        // The slot is shared with the listener, so a late answer still has somewhere to go if this
        // routine was stopped. An empty optional means no answer yet, which a plain bool could not
        // tell from "offline".
        engine::services::connectivity().probe([answer](bool online) { *answer = online; });
        while (!answer->has_value()) co_await engine::wait::nextFrame();
        if (callback) callback(**answer);
        co_return;
    }
    auto request = engine::web::get(address, kProbeTimeoutSeconds);
    co_await request->wait();
    // Only the error text decides; the content of the reply is not looked at.
    if (callback) callback(request->reply().error.empty());
}

void SaveMeMenuController::buyByCoin() {
    // Checked before any coins move: the flow would ignore a late payment, but the coins would
    // already be gone.
    if (!flow_.isOpen()) return;
    // At a cost of 500, a balance of 499 is refused and the offer stays open, while exactly 500
    // pays and leaves 0.
    if (GamePref::getCoin() < coinCost) {
        notEnoughCoin();
        return;
    }
    // Widened to 64 bits before the sign is flipped, so the negation cannot overflow.
    GamePref::addCoin(-static_cast<int64_t>(coinCost));
    buyComplete();
    updateCoinUI();
}

// The flow passes its own listeners with the request, so the result does not come through
// buyByAdsComplete() or buyByAdsFailed(); those lead to the same guarded steps.
void SaveMeMenuController::buyByAds() { flow_.requestVideo(); }

void SaveMeMenuController::buyByAdsComplete() { flow_.videoCompleted(); }

void SaveMeMenuController::buyByAdsFailed() { flow_.videoFailed(); }

// Takes no coins itself; buyByCoin() has already charged them when it calls this.
void SaveMeMenuController::buyComplete() { flow_.complete(); }

void SaveMeMenuController::closeMenu() { flow_.close(); }

engine::Routine SaveMeMenuController::deactivateAfter(float seconds) { return flow_.deactivateAfter(seconds); }

void SaveMeMenuController::notEnoughCoin() { CoinController::NotEnoughCoinAll(); }

void SaveMeMenuController::updateCoinUI() { CoinController::UpdateUIAll(0.0f, 0.6f); }

void SaveMeMenuController::raycastTarget(bool isEnable) { flow_.setTouchTargets(isEnable); }

// The names are plain text that must follow any renaming by hand. checkInternetConnection,
// deactivateAfter and flow_ are not listed, so they cannot be reached by name through this table.
void SaveMeMenuController::reflect(engine::TypeBuilder<SaveMeMenuController>& t) {
    t.field("onBuyComplete", &SaveMeMenuController::onBuyComplete);
    t.field("onClose", &SaveMeMenuController::onClose);
    t.field("coinCost", &SaveMeMenuController::coinCost);
    t.field("anim", &SaveMeMenuController::anim);
    t.field("counter", &SaveMeMenuController::counter);
    t.field("requestingAdvert", &SaveMeMenuController::requestingAdvert);
    t.field("buyCompleted", &SaveMeMenuController::buyCompleted);
    t.method("startUI", &SaveMeMenuController::startUI);
    t.method("buyByCoin", &SaveMeMenuController::buyByCoin);
    t.method("buyByAds", &SaveMeMenuController::buyByAds);
    t.method("closeMenu", &SaveMeMenuController::closeMenu);
    t.method("buyComplete", &SaveMeMenuController::buyComplete);
    t.method("buyByAdsComplete", &SaveMeMenuController::buyByAdsComplete);
    t.method("buyByAdsFailed", &SaveMeMenuController::buyByAdsFailed);
    t.method("notEnoughCoin", &SaveMeMenuController::notEnoughCoin);
    t.method("updateCoinUI", &SaveMeMenuController::updateCoinUI);
    t.method("raycastTarget", &SaveMeMenuController::raycastTarget);
}
