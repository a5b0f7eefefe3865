#include "online/f_on_chat.h"

void FOnChat::StartRoom(engine::Component*, const ChatStartInformation&, std::function<void(ChatMessage)>,
                        std::function<void(ChatMessage)>&, std::function<void()>&) {
    // No chat service: no message arrives and the caller's actions stay as preset.
}
