/*
 * Labels one button with its phrase and sends that same phrase on a press. Both read the list by
 * messageID, which the list clamps, so label and message agree even for an index out of range. The
 * press travels through the picker to the chat's service link and then closes the picker.
 */
#include "online/online_chat_select_message_item_controller.h"

#include "online/online_chat_communicate.h"
#include "online/online_chat_controller.h"
#include "online/online_chat_message_list.h"
#include "online/online_chat_select_message_controller.h"

OnlineChatSelectMessageController* OnlineChatSelectMessageItemController::selectMessageController() {
    // The parents are searched only while the reference is empty.
    if (!_selectMessageController)
        _selectMessageController =
            engine::Ref<OnlineChatSelectMessageController>(getComponentInParent<OnlineChatSelectMessageController>());
    return _selectMessageController.get();
}

void OnlineChatSelectMessageItemController::start() {
    if (message) message->setText(OnlineChatMessageList::getString(messageID));
}

void OnlineChatSelectMessageItemController::sendMessage() {
    OnlineChatSelectMessageController* picker = selectMessageController();
    // A button outside a picker has no way to the chat, so the press does nothing.
    if (!picker) return;
    OnlineChatController* chat = picker->controller();
    if (chat && chat->serverCommunicate) chat->serverCommunicate->sendMessage(OnlineChatMessageList::getString(messageID));
    picker->hide();
}

void OnlineChatSelectMessageItemController::reflect(engine::TypeBuilder<OnlineChatSelectMessageItemController>& t) {
    t.field("messageID", &OnlineChatSelectMessageItemController::messageID);
    t.field("message", &OnlineChatSelectMessageItemController::message);
    t.field("_selectMessageController", &OnlineChatSelectMessageItemController::_selectMessageController);
    t.method("sendMessage", &OnlineChatSelectMessageItemController::sendMessage);
}
