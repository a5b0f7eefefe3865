/*
 * Draws one gift slot in the state the popup picks for it. The state setters start from full
 * alpha, so `setDisable` must be called after them to dim the slot. The running countdown is a
 * component on the time label's own object, and old ones are removed before a new text or
 * countdown is set.
 */
#include "online/online_gift_item_controller.h"

#include "modes/countdown_controller.h"
#include "online/online_gift_list.h"

void OnlineGiftItemController::setAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void OnlineGiftItemController::removeCountdowns() {
    if (!time) return;
    for (CountdownController* c : time->gameObject()->getComponents<CountdownController>()) {
        // Dropped before the removal, so a discarded countdown can't report its end.
        c->onCountFinish.reset();
        engine::destroy(c);
    }
}

void OnlineGiftItemController::setRewarded() {
    setAlpha(1.0f);
    if (time) time->gameObject()->setActive(false);
    if (tick) tick->gameObject()->setActive(true);
}

void OnlineGiftItemController::setDisable() { setAlpha(kDimmedAlpha); }

void OnlineGiftItemController::setUnCountdown(int itemID) {
    setAlpha(1.0f);
    if (tick) tick->gameObject()->setActive(false);
    if (!time) return;
    time->gameObject()->setActive(true);
    // A countdown left here would go on writing over the fixed text.
    removeCountdowns();
    const int n = static_cast<int>(OnlineGiftList::packagesTime.size());
    // An index past the table shows the last wait, a negative one the first.
    const float wait = OnlineGiftList::packagesTime[static_cast<size_t>(std::clamp(itemID, 0, n - 1))];
    time->setText(CountdownController::secondsToString(wait));
}

void OnlineGiftItemController::setCountdown(float duration, std::function<void()> onCompleted) {
    setAlpha(1.0f);
    if (tick) tick->gameObject()->setActive(false);
    if (!time) return;
    time->gameObject()->setActive(true);
    removeCountdowns();
    auto* countdown = time->gameObject()->addComponent<CountdownController>();
    // Real time, to match the clock the wait is measured with.
    countdown->useTimeScale = false;
    countdown->duration = duration;
    countdown->text = time;
    // Shows the start value at once instead of waiting for the countdown's first update.
    time->setText(CountdownController::secondsToString(duration));
    if (onCompleted) countdown->onCountFinish.add(this, std::move(onCompleted));
}

void OnlineGiftItemController::reflect(engine::TypeBuilder<OnlineGiftItemController>& t) {
    t.field("time", &OnlineGiftItemController::time);
    t.field("description", &OnlineGiftItemController::description);
    t.field("tick", &OnlineGiftItemController::tick);
    t.field("canvasGroup", &OnlineGiftItemController::canvasGroup);
}
