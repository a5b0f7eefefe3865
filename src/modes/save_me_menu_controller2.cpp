#include "modes/save_me_menu_controller2.h"

#include "foundation/change_exclude.h"
#include "foundation/global_function.h"
#include "platform/ui/image.h"
#include "wallet/coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

using engine::GameObject;
using engine::Log;

namespace {
constexpr const char* kTimeLabelPath = "Panel/Time/Value";

template <class G>
void setTouchTargets(GameObject* panel, bool isEnable) {
    for (G* g : panel->getComponentsInChildren<G>(true))
        if (!g->template getComponent<ChangeExclude>()) g->raycastTarget = isEnable;
}
} // namespace

void SaveMeMenuController2::awake() {
    if (DiamondNumber) DiamondNumber->setText(std::to_string(diamondCost));
}

void SaveMeMenuController2::startUI() {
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
        Log::error("SaveMeMenuController2: no \"" + std::string(kTimeLabelPath) + "\" below \"" + gameObject()->name() +
                   "\"; the offer runs without a countdown");
        counter.reset();
    }

    if (!anim) anim = getComponent<engine::Animator>();
    if (anim) anim->setBool("show", true);
    buyCompleted = false;
    raycastTarget(true);
}

void SaveMeMenuController2::buyByDiamond() {
    if (!offerOpen_) return;
    if (GamePref::getDiamond() < diamondCost) {
        DiamondController::NotEnoughDiamondAll();
        return;
    }
    GamePref::addDiamond(-diamondCost);
    buyComplete();
    DiamondController::UpdateUIAll(0.0f, 0.6f);
}

void SaveMeMenuController2::buyByAds() {
    if (!offerOpen_) return;
    requestingAdvert = true;
    stopCounter();
    engine::Ref<SaveMeMenuController2> self(this);
    const uint64_t opening = opening_;
    GlobalFunction::saveMeRequest(
        [self, opening] {
            if (!self) return;
            if (self->opening_ != opening) {
                Log::info("SaveMeMenuController2: a video of an earlier offer reported; nothing granted");
                return;
            }
            self->buyByAdsComplete();
        },
        [self] {
            if (self) self->buyByAdsFailed();
        },
        this);
}

void SaveMeMenuController2::buyByAdsComplete() {
    if (!offerOpen_ || !requestingAdvert) {
        Log::info("SaveMeMenuController2: a video reported after the offer ended; nothing granted");
        return;
    }
    requestingAdvert = false;
    buyComplete();
}

void SaveMeMenuController2::buyByAdsFailed() { requestingAdvert = false; }

void SaveMeMenuController2::buyComplete() {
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

void SaveMeMenuController2::closeMenu() {
    if (buyCompleted || !offerOpen_) return;
    offerOpen_ = false;
    requestingAdvert = false;
    gameObject()->setActive(false);
    stopCounter();
    onClose.raise();
    raycastTarget(false);
}

engine::Routine SaveMeMenuController2::deactivateAfter(float seconds) {
    co_await engine::wait::seconds(seconds);
    gameObject()->setActive(false);
}

void SaveMeMenuController2::stopCounter() {
    if (!counter) return;
    counter->onCountFinish.reset();
    counter->stop = true;
}

void SaveMeMenuController2::notEnoughCoin() { CoinController::NotEnoughCoinAll(); }

void SaveMeMenuController2::updateCoinUI() { CoinController::UpdateUIAll(0.0f, 0.6f); }

void SaveMeMenuController2::raycastTarget(bool isEnable) {
    setTouchTargets<engine::Text>(gameObject(), isEnable);
    setTouchTargets<engine::Image>(gameObject(), isEnable);
}

void SaveMeMenuController2::reflect(engine::TypeBuilder<SaveMeMenuController2>& t) {
    t.field("onBuyComplete", &SaveMeMenuController2::onBuyComplete);
    t.field("onClose", &SaveMeMenuController2::onClose);
    t.field("diamondCost", &SaveMeMenuController2::diamondCost);
    t.field("anim", &SaveMeMenuController2::anim);
    t.field("counter", &SaveMeMenuController2::counter);
    t.field("DiamondNumber", &SaveMeMenuController2::DiamondNumber);
    t.field("requestingAdvert", &SaveMeMenuController2::requestingAdvert);
    t.field("buyCompleted", &SaveMeMenuController2::buyCompleted);
    t.method("startUI", &SaveMeMenuController2::startUI);
    t.method("buyByDiamond", &SaveMeMenuController2::buyByDiamond);
    t.method("buyByAds", &SaveMeMenuController2::buyByAds);
    t.method("closeMenu", &SaveMeMenuController2::closeMenu);
    t.method("buyComplete", &SaveMeMenuController2::buyComplete);
    t.method("buyByAdsComplete", &SaveMeMenuController2::buyByAdsComplete);
    t.method("buyByAdsFailed", &SaveMeMenuController2::buyByAdsFailed);
    t.method("notEnoughCoin", &SaveMeMenuController2::notEnoughCoin);
    t.method("updateCoinUI", &SaveMeMenuController2::updateCoinUI);
    t.method("raycastTarget", &SaveMeMenuController2::raycastTarget);
}
