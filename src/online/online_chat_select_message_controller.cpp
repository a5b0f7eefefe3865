/*
 * Opens and closes the picker popup and gives its buttons their way up to the chat; without a
 * popup, show and hide do nothing.
 */
#include "online/online_chat_select_message_controller.h"

#include "online/online_chat_controller.h"

// Null when no parent holds a chat, so callers test the result; the next call then searches again.
OnlineChatController* OnlineChatSelectMessageController::controller() {
    if (!_controller) _controller = engine::Ref<OnlineChatController>(getComponentInParent<OnlineChatController>());
    return _controller.get();
}

void OnlineChatSelectMessageController::show() {
    if (popup) popup->show();
}

void OnlineChatSelectMessageController::hide() {
    if (popup) popup->hide();
}

void OnlineChatSelectMessageController::reflect(engine::TypeBuilder<OnlineChatSelectMessageController>& t) {
    t.field("popup", &OnlineChatSelectMessageController::popup);
    t.field("_controller", &OnlineChatSelectMessageController::_controller);
    t.method("show", &OnlineChatSelectMessageController::show);
    t.method("hide", &OnlineChatSelectMessageController::hide);
}
