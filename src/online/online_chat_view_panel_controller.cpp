/*
 * Passes chat messages on to the bubble spot of the side that sent them, and brings the scrolling
 * panel into view for a new message. A side without a spot drops its message silently.
 */
#include "online/online_chat_view_panel_controller.h"

void OnlineChatViewPanelController::addPlayerMessage(const std::string& str) {
    if (playerBubble) playerBubble->showMessage(str);
}

void OnlineChatViewPanelController::addCompetitorMessage(const std::string& str) {
    if (competitorBubble) competitorBubble->showMessage(str);
}

void OnlineChatViewPanelController::addNewMessage() {
    // Made active first, so that the routine and the trigger act on a shown panel.
    gameObject()->setActive(true);
    startRoutine(scrollDown());
    if (anim) anim->setTrigger("show");
}

engine::Routine OnlineChatViewPanelController::scrollDown() {
    // Waits for the frame's end so the scroll position is set after this frame's changes.
    co_await engine::wait::endOfFrame();
    if (scrollRect) scrollRect->setVerticalNormalizedPosition(0.0f);
}

void OnlineChatViewPanelController::reflect(engine::TypeBuilder<OnlineChatViewPanelController>& t) {
    t.field("playerBubble", &OnlineChatViewPanelController::playerBubble);
    t.field("competitorBubble", &OnlineChatViewPanelController::competitorBubble);
    t.field("text", &OnlineChatViewPanelController::text);
    t.field("anim", &OnlineChatViewPanelController::anim);
    t.field("scrollRect", &OnlineChatViewPanelController::scrollRect);
    t.method("addNewMessage", &OnlineChatViewPanelController::addNewMessage);
}
