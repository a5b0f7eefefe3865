/*
 * Keeps the gift button in step with the day's gift count and the waiting clock. `UpdateUI`
 * rebuilds the display from scratch; it runs at the start, when its own countdown ends and when
 * the gift popup asks for it.
 */
#include "online/online_gift_button_controller.h"

#include "online/online_gift_controller.h"
#include "online/online_gift_list.h"
#include "online/online_gift_pref.h"

void OnlineGiftButtonController::awake() {
    // The template stays hidden; only its clones are shown.
    if (countdownPrefab) countdownPrefab->gameObject()->setActive(false);
}

void OnlineGiftButtonController::start() { UpdateUI(); }

void OnlineGiftButtonController::UpdateUI() {
    // The callback goes first, so a countdown being removed can't call back into this redraw.
    if (countdown) countdown->onCountFinish.reset();
    if (countdownObject_) engine::destroy(countdownObject_);
    countdown = {};
    countdownObject_ = {};
    const int i = OnlineGiftPref::getGiftID();
    const int waits = static_cast<int>(OnlineGiftList::packagesTime.size());
    if (i >= waits) {
        if (mark) mark->gameObject()->setActive(false);
        return;
    }
    const float wait = OnlineGiftList::packagesTime[static_cast<size_t>(i)];
    const float elapsed = OnlineGiftPref::getOnlineGiftTime();
    if (wait >= elapsed && countdownPrefab) {
        engine::GameObject* source = countdownPrefab->gameObject();
        auto* clone = engine::instantiate(countdownPrefab.get(), source->parent(), false);
        if (clone) {
            // The remaining wait: with a wait of 600 and 250 seconds elapsed, the clone counts
            // 350.
            clone->duration = std::max(wait - elapsed, 0.0f);
            countdown = engine::Ref<CountdownController>(clone);
            countdownObject_ = engine::Ref<engine::GameObject>(clone->gameObject());
            clone->onCountFinish.add(this, [this] { UpdateUI(); });
            // Activated only after its duration and callback are set, so it never runs with the
            // template's values.
            clone->gameObject()->setActive(true);
        }
        if (mark) mark->gameObject()->setActive(false);
    } else if (mark) {
        mark->gameObject()->setActive(true);
    }
}

void OnlineGiftButtonController::showOnlineGift() { OnlineGiftController::show(); }

void OnlineGiftButtonController::reflect(engine::TypeBuilder<OnlineGiftButtonController>& t) {
    t.field("countdownPrefab", &OnlineGiftButtonController::countdownPrefab);
    t.field("mark", &OnlineGiftButtonController::mark);
    t.field("countdown", &OnlineGiftButtonController::countdown);
    t.method("UpdateUI", &OnlineGiftButtonController::UpdateUI);
    t.method("showOnlineGift", &OnlineGiftButtonController::showOnlineGift);
}
