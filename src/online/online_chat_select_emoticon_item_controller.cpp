/*
 * Shows and sends one emoticon, both looked up through emoAt(messageID), so the picture and the
 * key belong to the same entry. A press goes up to the picker, from there to the chat and its
 * service link, and ends by closing the picker.
 */
#include "online/online_chat_select_emoticon_item_controller.h"

#include "online/chat_emoticon_list.h"
#include "online/online_chat_communicate.h"
#include "online/online_chat_controller.h"
#include "online/online_chat_select_message_controller.h"

#include <algorithm>

namespace {
/// The entry at `index` clamped to the list, so a mistyped authored index still sends an emoticon.
const ChatEmoticonList::Emo& emoAt(int index) {
    // Index -1 gives the first entry and one past the end gives the last; the list must hold at
    // least one entry.
    const auto& emos = ChatEmoticonList::emos();
    return emos[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(emos.size()) - 1))];
}
} // namespace

// A reference already set is used without a search. A failed search answers null and is tried
// again on the next call.
OnlineChatSelectMessageController* OnlineChatSelectEmoticonItemController::selectMessageController() {
    if (!_selectMessageController)
        _selectMessageController =
            engine::Ref<OnlineChatSelectMessageController>(getComponentInParent<OnlineChatSelectMessageController>());
    return _selectMessageController.get();
}

void OnlineChatSelectEmoticonItemController::start() {
    if (emoticon) emoticon->sprite = emoAt(messageID).getImage();
}

void OnlineChatSelectEmoticonItemController::sendMessage() {
    OnlineChatSelectMessageController* picker = selectMessageController();
    if (!picker) return;
    OnlineChatController* chat = picker->controller();
    // Without a chat or a service link nothing is sent, yet the picker still closes.
    if (chat && chat->serverCommunicate) chat->serverCommunicate->sendMessage(emoAt(messageID).key);
    picker->hide();
}

void OnlineChatSelectEmoticonItemController::reflect(engine::TypeBuilder<OnlineChatSelectEmoticonItemController>& t) {
    t.field("messageID", &OnlineChatSelectEmoticonItemController::messageID);
    t.field("emoticon", &OnlineChatSelectEmoticonItemController::emoticon);
    t.field("_selectMessageController", &OnlineChatSelectEmoticonItemController::_selectMessageController);
    t.method("sendMessage", &OnlineChatSelectEmoticonItemController::sendMessage);
}
