#pragma once
// The online game service's match chat: a receive call per opponent message, on the main thread;
// the entry sets the by-reference push action (sends each own message) and release action
// (ends the chat: nothing more arrives). Messages stop too once the controller is destroyed.
#include <functional>
#include <string>

namespace engine {
class Component;
}

class FOnChat {
public:
    FOnChat() = delete;

    struct ChatMessage {
        std::string message; // one of the six phrases, or an emoticon key
    };
    struct ChatStartInformation {};

    static void StartRoom(engine::Component* controller, const ChatStartInformation& info,
                          std::function<void(ChatMessage)> onReceive, std::function<void(ChatMessage)>& pushMessage,
                          std::function<void()>& release);
};
