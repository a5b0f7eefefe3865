#pragma once
// One side's bubble spot: it shows that side's latest message and sends the one before its hide
// animation. A spot on the right half of the screen opens its bubble to the left (the halves are
// those of the canvas it is drawn on, whatever that canvas's world units).
#include "online/online_chat_view_bubble_controller.h"
#include "platform/core/core.h"

class OnlineChatViewBubbleMessageController : public engine::Component {
public:
    engine::Ref<OnlineChatViewBubbleController> prefabRight;
    engine::Ref<OnlineChatViewBubbleController> prefabLeft;
    engine::Ref<OnlineChatViewBubbleController> oldMessage;

    void showMessage(const std::string& str);

    static void reflect(engine::TypeBuilder<OnlineChatViewBubbleMessageController>& t);
};
