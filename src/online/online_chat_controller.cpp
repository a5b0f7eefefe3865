/*
 * Registers the three links by name, so that a picker button can reach the service link, and that
 * link the message view, through this one component.
 */
#include "online/online_chat_controller.h"

#include "online/online_chat_communicate.h"
#include "online/online_chat_select_message_controller.h"
#include "online/online_chat_view_panel_controller.h"

void OnlineChatController::reflect(engine::TypeBuilder<OnlineChatController>& t) {
    t.field("selectMessage", &OnlineChatController::selectMessage);
    t.field("viewPanel", &OnlineChatController::viewPanel);
    t.field("serverCommunicate", &OnlineChatController::serverCommunicate);
}
