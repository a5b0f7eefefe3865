/*
 * Joins the chat room at start and carries messages both ways. StartRoom takes the handler for
 * incoming messages along with pushMessage and release, which sendMessage and onDestroy call
 * later. Incoming text must pass isAcceptedMessage before it reaches the view, while sent text is
 * shown and pushed as given.
 */
#include "online/online_chat_communicate.h"

#include "online/chat_emoticon_list.h"
#include "online/online_chat_controller.h"
#include "online/online_chat_message_list.h"
#include "online/online_chat_view_panel_controller.h"

const std::function<void(FOnChat::ChatMessage)>& OnlineChatCommunicate::noPush() {
    // Built on first use and copied into each new component, so pushMessage can be called before
    // the room is joined.
    static const std::function<void(FOnChat::ChatMessage)> none = [](FOnChat::ChatMessage) {};
    return none;
}

const std::function<void()>& OnlineChatCommunicate::noRelease() {
    static const std::function<void()> none = [] {};
    return none;
}

bool OnlineChatCommunicate::isAcceptedMessage(const std::string& str) {
    return OnlineChatMessageList::isPhrase(str) || ChatEmoticonList::getEmoticon(str) != nullptr;
}

void OnlineChatCommunicate::start() {
    // A message that arrives after this component is gone finds the Ref empty and is dropped.
    engine::Ref<OnlineChatCommunicate> self(this);
    FOnChat::StartRoom(controller.get(), FOnChat::ChatStartInformation{},
                       [self](FOnChat::ChatMessage message) {
                           if (self) self->receiveMessage(message);
                       },
                       pushMessage, release);
}

void OnlineChatCommunicate::receiveMessage(const FOnChat::ChatMessage& message) {
    // A refused message is logged by its size alone, which keeps foreign text out of the log.
    if (!isAcceptedMessage(message.message)) {
        // Only the picker's phrases and emoticons are ever sent; anything else is not a player's.
        engine::Log::warning("Chat: refused a message from the other player that is no phrase or emoticon (" +
                             std::to_string(message.message.size()) + " bytes)");
        return;
    }
    if (controller && controller->viewPanel) controller->viewPanel->addCompetitorMessage(message.message);
}

void OnlineChatCommunicate::sendMessage(const std::string& str) {
    // The player's bubble does not wait for the service or depend on its answer.
    if (controller && controller->viewPanel) controller->viewPanel->addPlayerMessage(str);
    if (pushMessage) pushMessage(FOnChat::ChatMessage{str});
}

void OnlineChatCommunicate::onDestroy() {
    if (release) release();
}

void OnlineChatCommunicate::reflect(engine::TypeBuilder<OnlineChatCommunicate>& t) {
    t.field("controller", &OnlineChatCommunicate::controller);
    t.method("sendMessage", &OnlineChatCommunicate::sendMessage);
}
