/*
 * Turns button presses into wheel spins and keeps three buttons and one countdown in step with the
 * wheel and the free-spin clock. awake finds the animators and prepares the countdown template,
 * then start draws the first state. Each press handler makes its own checks, then startSpin turns
 * the wheel and schedules spinEnded. Both of these call updateSpinButtons, as does a countdown
 * that finishes. The wait itself lives in the statics of SpinRewardPref, so it runs on when this
 * scene is left.
 */
#include "shop/spin_reward_controller.h"

#include "foundation/facade/global_function.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/services/analytics_service.h"
#include "shop/spin_button_controller.h"
#include "shop/spin_reward_pref.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

namespace {
constexpr float kCoinCountSeconds = 0.6f;

void showButton(engine::Animator* animator, bool show) {
    if (animator) animator->setBool("show", show);
}

void logSpin(const char* how) { engine::services::analytics().logEvent("spinrewarded", "spinevent", std::string(how)); }
} // namespace

void SpinRewardController::awake() {
    auto animatorOf = [](const engine::Ref<engine::Transform>& button) {
        return engine::Ref<engine::Animator>(button ? button->getComponent<engine::Animator>() : nullptr);
    };
    freeSpinAnimator = animatorOf(freeSpinButton);
    videoSpinAnimator = animatorOf(videoSpinButton);
    coinSpinAnimator = animatorOf(coinSpinButton);
    if (countdownPrefab) {
        // The template carries the full wait because waitSeconds reads it back from here; clones
        // get the remaining time instead.
        countdownPrefab->duration = SpinRewardPref::spinWaitTime;
        countdownPrefab->gameObject()->setActive(false);
    }
}

void SpinRewardController::start() { updateSpinButtons(); }

bool SpinRewardController::canSpin() const {
    const SpinController* wheel = spin.get();
    return wheel && wheel->engine && wheel->engine->isSpinAvailable();
}

// Differs from canSpin only when the wheel or its engine is absent: the buttons are then laid out
// as for an idle wheel, but presses do nothing.
bool SpinRewardController::wheelIdle() const {
    const SpinController* wheel = spin.get();
    return !wheel || !wheel->engine || wheel->engine->isSpinAvailable();
}

float SpinRewardController::waitSeconds() const {
    return countdownPrefab ? countdownPrefab->duration : SpinRewardPref::spinWaitTime;
}

void SpinRewardController::destroyCountdown() {
    if (countdown) engine::destroy(countdown->gameObject());
    countdown = nullptr;
}

// Replaces any earlier clone, so at most one countdown is live. With a wait of 1200 s and 450 s
// gone by, the new clone runs for 750 s. When the wait is already over, countdown stays null.
void SpinRewardController::freshCountdown() {
    destroyCountdown();
    const float waited = SpinRewardPref::getSpinTime();
    const float wait = waitSeconds();
    if (waited >= wait) return;
    countdown = SpinButtonController::cloneCountdown(countdownPrefab.get(), wait - waited);
    if (!countdown) return;
    engine::Ref<SpinRewardController> self(this);
    countdown->onCountFinish.add(this, [self] {
        // If the clock has reached the wait, this removes the countdown and brings in the free
        // button; if it is still slightly short, a new countdown is made for the rest.
        if (self) self->updateSpinButtons();
    });
}

void SpinRewardController::updateSpinButtons() {
    const bool freeDue = SpinRewardPref::getSpinTime() >= waitSeconds();
    if (wheelIdle() && !freeDue) {
        showButton(freeSpinAnimator.get(), false);
        showButton(videoSpinAnimator.get(), true);
        showButton(coinSpinAnimator.get(), true);
        freshCountdown();
    } else if (wheelIdle()) {
        destroyCountdown();
        // The object is switched on here but never switched off in this class; bringing the button
        // out is left to its animator.
        if (freeSpinButton) freeSpinButton->gameObject()->setActive(true);
        showButton(freeSpinAnimator.get(), true);
        showButton(videoSpinAnimator.get(), false);
        showButton(coinSpinAnimator.get(), false);
    } else {
        // A countdown that still has time left stays up during a turn; one whose wait ran out is
        // removed, and the free button waits for the turn to end.
        if (freeDue) destroyCountdown();
        showButton(freeSpinAnimator.get(), false);
        showButton(videoSpinAnimator.get(), false);
        showButton(coinSpinAnimator.get(), false);
    }
}

// Callers must have checked canSpin, since spin is used here without a test. The wheel is started
// first so that updateSpinButtons sees it turning, and the length it returns sets the real-time
// delay before spinEnded.
void SpinRewardController::startSpin(bool freeTurn) {
    const float length = spin->spin();
    updateSpinButtons();
    engine::Ref<SpinRewardController> self(this);
    startRoutine(UniGOFunc::delayCoroutineRealtime(
        [self, freeTurn] {
            if (self) self->spinEnded(freeTurn);
        },
        length));
}

void SpinRewardController::spinEnded(bool freeTurn) {
    // Restarting the clock here makes the next wait count from the end of the free turn, not from
    // the press.
    if (freeTurn) SpinRewardPref::resetSpinTime();
    updateSpinButtons();
}

void SpinRewardController::freeSpin() {
    // The free button only fades out, so a press can still reach it; it pays only while a free
    // spin is due.
    if (!canSpin() || SpinRewardPref::getSpinTime() < waitSeconds()) return;
    logSpin("freespin");
    // The free spin is used up at the press, so it stays used if the turn's end is never reached,
    // for instance because this component is gone.
    SpinRewardPref::resetSpinTime();
    startSpin(true);
}

void SpinRewardController::videoSpin() {
    if (!canSpin() || !GlobalFunction::checkreadyvideoads()) return;
    engine::Ref<SpinRewardController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           // canSpin is asked again because the wheel may have
                                           // gone or started turning while the video played; in
                                           // that case no spin is given.
                                           if (!success || !self || !self->canSpin()) return;
                                           logSpin("watchvideoads");
                                           self->startSpin(false);
                                       },
                                       this);
}

void SpinRewardController::coinSpin() {
    // A balance equal to spinCoin is enough. The coins are taken before the wheel starts, and the
    // labels then count to the new balance.
    if (!canSpin() || GamePref::getCoin() < spinCoin) return;
    logSpin("spend900coins");
    GamePref::addCoin(-spinCoin);
    CoinController::UpdateUIAll(0.0f, kCoinCountSeconds);
    startSpin(false);
}

void SpinRewardController::reflect(engine::TypeBuilder<SpinRewardController>& t) {
    t.field("spin", &SpinRewardController::spin);
    t.field("countdownPrefab", &SpinRewardController::countdownPrefab);
    t.field("freeSpinButton", &SpinRewardController::freeSpinButton);
    t.field("videoSpinButton", &SpinRewardController::videoSpinButton);
    t.field("coinSpinButton", &SpinRewardController::coinSpinButton);
    t.field("freeSpinAnimator", &SpinRewardController::freeSpinAnimator);
    t.field("videoSpinAnimator", &SpinRewardController::videoSpinAnimator);
    t.field("coinSpinAnimator", &SpinRewardController::coinSpinAnimator);
    t.field("countdown", &SpinRewardController::countdown);
    t.method("freeSpin", &SpinRewardController::freeSpin);
    t.method("videoSpin", &SpinRewardController::videoSpin);
    t.method("coinSpin", &SpinRewardController::coinSpin);
    t.method("updateSpinButtons", &SpinRewardController::updateSpinButtons);
}
