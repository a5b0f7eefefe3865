#pragma once
// The root of the match chat: links the picker, the message view and the service link.
#include "platform/core/core.h"

class OnlineChatSelectMessageController;
class OnlineChatViewPanelController;
class OnlineChatCommunicate;

class OnlineChatController : public engine::Component {
public:
    engine::Ref<OnlineChatSelectMessageController> selectMessage;
    engine::Ref<OnlineChatViewPanelController> viewPanel;
    engine::Ref<OnlineChatCommunicate> serverCommunicate;

    static void reflect(engine::TypeBuilder<OnlineChatController>& t);
};
