#pragma once
// The chat's link to the online service: joined once before the first frame, released when the
// component goes. Sent messages show in the player's bubble at once and then go to the service;
// the opponent's messages reach the opponent's bubble, but only the six phrases and the ten
// emoticon keys: anything else the other side sends is refused (logged) and never shown.
#include "online/f_on_chat.h"
#include "platform/core/core.h"

#include <functional>
#include <string>

class OnlineChatController;

class OnlineChatCommunicate : public engine::Component {
public:
    engine::Ref<OnlineChatController> controller;
    /// Preset to a shared action that does nothing; the service replaces them when it joins.
    std::function<void(FOnChat::ChatMessage)> pushMessage = noPush();
    std::function<void()> release = noRelease();

    void sendMessage(const std::string& str);
    /// What arrives from the other player: shown when it is a phrase or an emoticon key.
    void receiveMessage(const FOnChat::ChatMessage& message);
    /// True for the six phrases and the ten emoticon keys, exactly as the picker sends them.
    static bool isAcceptedMessage(const std::string& str);

    void start() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<OnlineChatCommunicate>& t);

private:
    static const std::function<void(FOnChat::ChatMessage)>& noPush();
    static const std::function<void()>& noRelease();
};
