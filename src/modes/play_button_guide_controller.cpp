/*
 * Waits for the first press on the play button's touch area and reports it once. Enabling
 * subscribes; the press or disabling, whichever comes first, unsubscribes.
 */
#include "modes/play_button_guide_controller.h"

void PlayButtonGuideController::reflect(engine::TypeBuilder<PlayButtonGuideController>& t) {
    t.field("playTouchGuideButton", &PlayButtonGuideController::playTouchGuideButton);
    t.field("playTouchGuideView", &PlayButtonGuideController::playTouchGuideView);
    t.field("onGuideCompleted", &PlayButtonGuideController::onGuideCompleted);
    t.field("itemSpawns", &PlayButtonGuideController::itemSpawns);
}

void PlayButtonGuideController::onEnable() {
    if (playTouchGuideButton) {
        // Drops a subscription still held, so enabling twice cannot leave two listeners.
        stopListening();
        listened_ = playTouchGuideButton;
        touchToken_ = playTouchGuideButton->onTouchDown.add(this, [this] { itemTouched(); });
    } else {
        engine::Log::error("The play-button hint has no touch area; it cannot be completed");
    }
    if (playTouchGuideView) playTouchGuideView->setActive(true);
}

void PlayButtonGuideController::onDisable() { stopListening(); }

void PlayButtonGuideController::itemTouched() {
    // A handler may disable this object and so reach stopListening early; the call below then
    // finds nothing left to remove.
    onGuideCompleted.raise();
    stopListening();
}

void PlayButtonGuideController::stopListening() {
    // The token belongs to the touch area that issued it, so that area is remembered apart from
    // the public field.
    if (listened_ && touchToken_) listened_->onTouchDown.remove(touchToken_);
    listened_ = nullptr;
    touchToken_ = 0;
}
