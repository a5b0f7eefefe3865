/*
 * Makes a shown speech bubble out of a template and a chat value. `showPopup` fills a clone and
 * activates it last, and the clone's own `start` then copies the stored phrase into its label. The
 * template keeps its own text and bubbles.
 */
#include "online/online_chat_view_bubble_controller.h"

#include "online/chat_emoticon_list.h"

namespace {
void setShown(const engine::Ref<engine::Transform>& t, bool shown) {
    if (t) t->gameObject()->setActive(shown);
}
} // namespace

OnlineChatViewBubbleController* OnlineChatViewBubbleController::showPopup(const std::string& value) {
    auto* clone = engine::instantiate(this, gameObject()->parent(), false);
    if (!clone) return nullptr;
    // A value with no matching emoticon is shown as a phrase instead.
    if (const ChatEmoticonList::Emo* emo = ChatEmoticonList::getEmoticon(value)) {
        if (clone->emoticon) clone->emoticon->sprite = emo->getImage();
        setShown(clone->textBubble, false);
        setShown(clone->emoticonBubble, true);
    } else {
        // Only stored here; `start` writes it to the label, so it has to be set before the clone
        // starts.
        clone->text = value;
        setShown(clone->textBubble, true);
        setShown(clone->emoticonBubble, false);
    }
    clone->gameObject()->setActive(true);
    return clone;
}

void OnlineChatViewBubbleController::start() {
    if (content) content->setText(text);
}

void OnlineChatViewBubbleController::reflect(engine::TypeBuilder<OnlineChatViewBubbleController>& t) {
    t.field("text", &OnlineChatViewBubbleController::text);
    t.field("content", &OnlineChatViewBubbleController::content);
    t.field("emoticon", &OnlineChatViewBubbleController::emoticon);
    t.field("textBubble", &OnlineChatViewBubbleController::textBubble);
    t.field("emoticonBubble", &OnlineChatViewBubbleController::emoticonBubble);
}
