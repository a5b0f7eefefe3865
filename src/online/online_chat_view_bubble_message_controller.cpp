#include "online/online_chat_view_bubble_message_controller.h"

#include "platform/anim/animator.h"
#include "platform/ui/canvas.h"

namespace {
/// The world x of the middle of the screen the spot is drawn on: the centre of its outermost
/// canvas (an overlay canvas counts in pixels from the left edge), 0 without a canvas.
float screenMiddleX(const engine::GameObject* spot) {
    const engine::Canvas* outer = nullptr;
    for (const engine::GameObject* go = spot; go; go = go->parent())
        if (auto* c = go->getComponent<engine::Canvas>()) outer = c;
    if (!outer || !outer->rectTransform()) return 0.0f;
    engine::Vec3 corners[4];
    outer->rectTransform()->getWorldCorners(corners);
    return (corners[0].x + corners[2].x) * 0.5f;
}
} // namespace

void OnlineChatViewBubbleMessageController::showMessage(const std::string& str) {
    if (oldMessage) {
        if (auto* anim = oldMessage->getComponent<engine::Animator>()) anim->setTrigger("hide");
        else engine::destroy(oldMessage->gameObject());
    }
    oldMessage = {};
    const engine::Ref<OnlineChatViewBubbleController>& source = transform()->position().x < screenMiddleX(gameObject()) ? prefabRight : prefabLeft;
    if (!source) return;
    oldMessage = engine::Ref<OnlineChatViewBubbleController>(source->showPopup(str));
}

void OnlineChatViewBubbleMessageController::reflect(engine::TypeBuilder<OnlineChatViewBubbleMessageController>& t) {
    t.field("prefabRight", &OnlineChatViewBubbleMessageController::prefabRight);
    t.field("prefabLeft", &OnlineChatViewBubbleMessageController::prefabLeft);
    t.field("oldMessage", &OnlineChatViewBubbleMessageController::oldMessage);
}
