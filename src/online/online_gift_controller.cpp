/*
 * Runs the gift popup: draws the slots from today's gift count and the waiting clock, and grants
 * gifts. Both ways to collect go through `grantNext`, then redraw the popup and the gift buttons
 * in the scenes. The stored count is read again at each step, so it alone decides which gift is
 * next.
 */
#include "online/online_gift_controller.h"

#include "foundation/facade/global_function.h"
#include "foundation/utilities/uni_go_func.h"
#include "online/online_gift_button_controller.h"
#include "online/online_gift_list.h"
#include "online/online_gift_pref.h"

void OnlineGiftController::show() {
    if (!onlineGiftController) {
        onlineGiftController =
            engine::Ref<OnlineGiftController>(UniGOFunc::InstantiatePopupAdsSize<OnlineGiftController>(resourceName));
        if (!onlineGiftController) return;
    }
    OnlineGiftController* c = onlineGiftController.get();
    // A reopened popup starts without the video button.
    c->freeButton = false;
    c->UpdateUI();
    if (c->popup) c->popup->show();
    else c->gameObject()->setActive(true);
}

void OnlineGiftController::setShown(const engine::Ref<engine::Transform>& t, bool shown) {
    if (t) t->gameObject()->setActive(shown);
}

void OnlineGiftController::updateGiftButtons() {
    for (OnlineGiftButtonController* b : engine::Scenes::findObjectsOfType<OnlineGiftButtonController>()) b->UpdateUI();
}

// With a count of 2, slots 0 and 1 are dimmed ticks, slot 2 counts down or is ready, and later
// slots show their full wait dimmed.
void OnlineGiftController::UpdateUI() {
    const int i = OnlineGiftPref::getGiftID();
    const int n = static_cast<int>(items.size());
    if (i >= n) {
        for (auto& item : items)
            if (item) item->setRewarded();
        setShown(collectButton, false);
        setShown(freeCollectButton, false);
        return;
    }
    const int waits = static_cast<int>(OnlineGiftList::packagesTime.size());
    // The clamp keeps the lookup inside the table if the popup has more slots than there are
    // waits.
    const float wait = OnlineGiftList::packagesTime[static_cast<size_t>(std::clamp(i, 0, waits - 1))];
    const float elapsed = OnlineGiftPref::getOnlineGiftTime();
    const bool ready = elapsed >= wait;
    // The countdown may end after the popup is gone, so its callback holds a checked reference.
    engine::Ref<OnlineGiftController> self(this);
    for (int k = 0; k < n; ++k) {
        OnlineGiftItemController* item = items[static_cast<size_t>(k)].get();
        if (!item) continue;
        if (k < i) {
            item->setRewarded();
            // Dimming has to come last, because `setRewarded` puts the alpha back to full.
            item->setDisable();
        } else if (k == i) {
            if (ready) item->setRewarded();
            else item->setCountdown(wait - elapsed, [self] {
                if (self) self->UpdateUI();
            });
        } else {
            item->setUnCountdown(k);
            item->setDisable();
        }
    }
    setShown(collectButton, ready);
    if (freeButton) {
        setShown(collectButton, false);
        setShown(freeCollectButton, true);
    } else {
        setShown(freeCollectButton, false);
    }
}

// The reward is applied with the old index before the count moves on; the clock then restarts for
// the following gift.
void OnlineGiftController::grantNext() {
    const int i = OnlineGiftPref::getGiftID();
    OnlineGiftList::applyReward(i);
    OnlineGiftPref::addGiftID();
    OnlineGiftPref::resetOnlineGiftTime();
}

void OnlineGiftController::CollectButton() {
    const int i = OnlineGiftPref::getGiftID();
    if (i >= static_cast<int>(items.size())) return;
    const int waits = static_cast<int>(OnlineGiftList::packagesTime.size());
    // The wait is checked again here, whatever the button showed when it was pressed.
    if (i < waits && OnlineGiftPref::getOnlineGiftTime() >= OnlineGiftList::packagesTime[static_cast<size_t>(i)]) {
        grantNext();
        // Raised for this one redraw only, so the next one hides the video button again.
        freeButton = true;
        UpdateUI();
        freeButton = false;
    } else {
        UpdateUI();
    }
    updateGiftButtons();
}

// Skips the wait: after gift 2 is collected, a rewarded video grants gift 3 at once and the full
// wait for gift 4 begins. The answer may come late, so the popup and the count are checked then.
void OnlineGiftController::FreeCollectButton() {
    engine::Ref<OnlineGiftController> self(this);
    GlobalFunction::itemVideoRewardAds(
        [] {},
        [self](bool rewarded) {
            if (!rewarded || !self) return;
            if (OnlineGiftPref::getGiftID() >= static_cast<int>(self->items.size())) return;
            self->grantNext();
            self->UpdateUI();
            updateGiftButtons();
        },
        this);
}

void OnlineGiftController::reflect(engine::TypeBuilder<OnlineGiftController>& t) {
    t.field("popup", &OnlineGiftController::popup);
    t.field("items", &OnlineGiftController::items);
    t.field("collectButton", &OnlineGiftController::collectButton);
    t.field("freeCollectButton", &OnlineGiftController::freeCollectButton);
    t.field("freeButton", &OnlineGiftController::freeButton);
    t.method("UpdateUI", &OnlineGiftController::UpdateUI);
    t.method("CollectButton", &OnlineGiftController::CollectButton);
    t.method("FreeCollectButton", &OnlineGiftController::FreeCollectButton);
}
