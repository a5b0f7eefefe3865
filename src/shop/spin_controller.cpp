/*
 * Draws a prize, has SpinEngine turn to it and grants it once. spin() keeps the drawn index in
 * pendingIndex_, and payPending takes it after the turn's length, or onDestroy if the object goes
 * earlier. The displays are refreshed by a second delay after payPending.
 */
#include "shop/spin_controller.h"

#include "foundation/utilities/uni_go_func.h"
#include "shop/spin_item_view_controller.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

namespace {
constexpr float kCoinCountSeconds = 0.6f;
}

void SpinController::awake() {
    if (!engine) engine = getComponent<SpinEngine>();
    if (!engine) engine::Log::error("SpinController on \"" + gameObject()->name() + "\" has no SpinEngine beside it");
}

float SpinController::spin() {
    SpinEngine* wheel = engine.get();
    // The wheel runs on frame time and the payment on real time, so the wheel can be idle while a
    // prize is still owed. Testing pendingIndex_ keeps a new spin from overwriting that prize.
    if (!wheel || !wheel->isSpinAvailable() || pendingIndex_ >= 0) return 0.0f;
    const int index = SpinEngine::getRandomIndex(wheel->divideRatio);
    const float length = wheel->spinIndex(index);
    pendingIndex_ = index;
    engine::Ref<SpinController> self(this);
    startRoutine(UniGOFunc::delayCoroutineRealtime(
        [self] {
            if (self) self->payPending();
        },
        length));
    return length;
}

void SpinController::payPending() {
    if (pendingIndex_ < 0) return;
    const int index = pendingIndex_;
    // Cleared before the grant, so onDestroy finds nothing left to pay.
    pendingIndex_ = -1;
    applyReward(index);
    // showRewards is static and uses no member, so the delayed call does not depend on this
    // object.
    startRoutine(UniGOFunc::delayCoroutineRealtime(&SpinController::showRewards, kShowDelaySeconds));
}

void SpinController::onDestroy() {
    if (pendingIndex_ < 0) return;
    // The wheel goes before its turn ended: the prize was decided when the spin started.
    const int index = pendingIndex_;
    pendingIndex_ = -1;
    applyReward(index);
}

// Segment 3 adds five super damage items; segment 9 adds two of each of the four items and no
// coins.
void SpinController::applyReward(int index) {
    if (index < 0 || index >= kSegments) return;
    const Reward& r = kRewards[static_cast<size_t>(index)];
    if (r.health != 0) ItemPref::addHealthItem(r.health);
    if (r.superDamage != 0) ItemPref::addSuperDamageItem(r.superDamage);
    if (r.shield != 0) ItemPref::addShieldItem(r.shield);
    if (r.freeze != 0) ItemPref::addFreezeItem(r.freeze);
    if (r.coins != 0) GamePref::addCoin(r.coins);
}

void SpinController::showRewards() {
    CoinController::UpdateUIAll(0.0f, kCoinCountSeconds);
    for (SpinItemViewController* label : engine::Scenes::findObjectsOfType<SpinItemViewController>())
        label->updateView();
}

void SpinController::reflect(engine::TypeBuilder<SpinController>& t) {
    t.field("engine", &SpinController::engine);
    t.method("spin", &SpinController::spin);
}
