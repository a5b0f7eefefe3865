#include "modes/save_me_menu_controller.h"

#include "foundation/change_exclude.h"
#include "foundation/global_function.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/web/web.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

using engine::GameObject;
using engine::Log;

namespace {
constexpr const char* kTimeLabelPath = "Panel/Time/Value";
constexpr const char* kVideoButtonPath = "Panel/VideoButton";

template <class G>
void setTouchTargets(GameObject* panel, bool isEnable) {
    for (G* g : panel->getComponentsInChildren<G>(true))
        if (!g->template getComponent<ChangeExclude>()) g->raycastTarget = isEnable;
}
} // namespace

void SaveMeMenuController::startUI() {
    gameObject()->setActive(true);
    stopAllRoutines();
    ++opening_;
    offerOpen_ = true;
    requestingAdvert = false;

    if (GameObject* label = gameObject()->findChild(kTimeLabelPath)) {
        for (CountdownController* old : label->getComponents<CountdownController>()) {
            // Removal waits for the frame's end; until then the old one must stay silent.
            old->stop = true;
            old->onCountFinish.reset();
            engine::destroy(old);
        }
        CountdownController* c = label->addComponent<CountdownController>();
        c->duration = kOfferSeconds;
        c->onCountFinish.add(this, [this] { closeMenu(); });
        c->resetTime(0.0f);
        counter = c;
    } else {
        Log::error("SaveMeMenuController: no \"" + std::string(kTimeLabelPath) + "\" below \"" + gameObject()->name() +
                   "\"; the offer runs without a countdown");
        counter.reset();
    }

    if (!anim) anim = getComponent<engine::Animator>();
    if (anim) anim->setBool("show", true);
    buyCompleted = false;
    raycastTarget(true);

    GameObject* videoObject = gameObject()->findChild(kVideoButtonPath);
    engine::Ref<engine::Button> video(videoObject ? videoObject->getComponent<engine::Button>() : nullptr);
    if (!video) {
        Log::error("SaveMeMenuController: no button \"" + std::string(kVideoButtonPath) + "\" below \"" +
                   gameObject()->name() + "\"");
        return;
    }
    video->interactable = false;
    startRoutine(checkInternetConnection([video](bool connected) {
        if (connected && video) video->interactable = true;
    }));
}

engine::Routine SaveMeMenuController::checkInternetConnection(std::function<void(bool)> callback) {
    const std::string address = engine::ProjectSettings::getString("hosts.connectivityProbe");
    if (address.empty()) Log::warning("Setting hosts.connectivityProbe is empty; the game counts as offline");
    auto request = engine::web::get(address, kProbeTimeoutSeconds);
    co_await request->wait();
    if (callback) callback(request->reply().error.empty());
}

void SaveMeMenuController::buyByCoin() {
    if (!offerOpen_) return;
    if (GamePref::getCoin() < coinCost) {
        notEnoughCoin();
        return;
    }
    GamePref::addCoin(-static_cast<int64_t>(coinCost));
    buyComplete();
    updateCoinUI();
}

void SaveMeMenuController::buyByAds() {
    if (!offerOpen_) return;
    requestingAdvert = true;
    stopCounter();
    engine::Ref<SaveMeMenuController> self(this);
    const uint64_t opening = opening_;
    GlobalFunction::saveMeRequest(
        [self, opening] {
            if (!self) return;
            if (self->opening_ != opening) {
                Log::info("SaveMeMenuController: a video of an earlier offer reported; nothing granted");
                return;
            }
            self->buyByAdsComplete();
        },
        [self] {
            if (self) self->buyByAdsFailed();
        },
        this);
}

void SaveMeMenuController::buyByAdsComplete() {
    if (!offerOpen_ || !requestingAdvert) {
        Log::info("SaveMeMenuController: a video reported after the offer ended; nothing granted");
        return;
    }
    requestingAdvert = false;
    buyComplete();
}

void SaveMeMenuController::buyByAdsFailed() { requestingAdvert = false; }

void SaveMeMenuController::buyComplete() {
    if (!offerOpen_) return;
    offerOpen_ = false;
    requestingAdvert = false;
    buyCompleted = true;
    if (anim) anim->setBool("show", false);
    stopCounter();
    if (gameObject()->activeInHierarchy()) startRoutine(deactivateAfter(kSlideOutSeconds));
    else gameObject()->setActive(false);
    onBuyComplete.raise();
    raycastTarget(false);
}

void SaveMeMenuController::closeMenu() {
    if (buyCompleted || !offerOpen_) return;
    offerOpen_ = false;
    requestingAdvert = false;
    gameObject()->setActive(false);
    stopCounter();
    onClose.raise();
    raycastTarget(false);
}

engine::Routine SaveMeMenuController::deactivateAfter(float seconds) {
    co_await engine::wait::seconds(seconds);
    gameObject()->setActive(false);
}

void SaveMeMenuController::stopCounter() {
    if (!counter) return;
    counter->onCountFinish.reset();
    counter->stop = true;
}

void SaveMeMenuController::notEnoughCoin() { CoinController::NotEnoughCoinAll(); }

void SaveMeMenuController::updateCoinUI() { CoinController::UpdateUIAll(0.0f, 0.6f); }

void SaveMeMenuController::raycastTarget(bool isEnable) {
    setTouchTargets<engine::Text>(gameObject(), isEnable);
    setTouchTargets<engine::Image>(gameObject(), isEnable);
}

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
