/*
 * Wraps the service's chat room in plain callbacks, so that the caller never handles the room
 * itself.
 */
#include "online/f_on_chat.h"

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/online_service.h"

#include <memory>

void FOnChat::StartRoom(engine::Component* controller, const ChatStartInformation&,
                        std::function<void(ChatMessage)> onReceive, std::function<void(ChatMessage)>& pushMessage,
                        std::function<void()>& release) {
    engine::Ref<engine::Component> controllerRef(controller);
    // Tells a controller that was null from the start, where messages still arrive, from one
    // destroyed later, where they are dropped.
    const bool hadController = controller != nullptr;
    std::shared_ptr<engine::services::OnlineChatRoom> room = engine::services::onlineService().startChat(
        [controllerRef, hadController, onReceive = std::move(onReceive)](std::string text) {
            if (hadController && !controllerRef) return;
            if (onReceive) onReceive(ChatMessage{std::move(text)});
        });
    // Without a room both output actions keep whatever the caller had in them.
    if (!room) return;
    // Both actions hold the room, so it lives as long as either is kept.
    pushMessage = [room](ChatMessage message) { room->push(message.message); };
    release = [room] { room->release(); };
}
