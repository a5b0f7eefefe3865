#pragma once
// The chat's message view: the player's and the opponent's bubble spots.
#include "online/online_chat_view_bubble_message_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

class OnlineChatViewPanelController : public engine::Component {
public:
    engine::Ref<OnlineChatViewBubbleMessageController> playerBubble;
    engine::Ref<OnlineChatViewBubbleMessageController> competitorBubble;
    /// Kept with the authored data; read by nothing.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ScrollRect> scrollRect;

    void addPlayerMessage(const std::string& str);
    void addCompetitorMessage(const std::string& str);
    /// Shows the panel, scrolls it to its bottom after this frame and plays "show".
    void addNewMessage();
    engine::Routine scrollDown();

    static void reflect(engine::TypeBuilder<OnlineChatViewPanelController>& t);
};
