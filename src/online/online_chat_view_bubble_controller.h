#pragma once
// A speech bubble template and its clones: a text bubble for a phrase, an emoticon bubble for an
// emoticon key. Its animator's "hide" trigger plays it out and removes it.
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>

class OnlineChatViewBubbleController : public engine::Component {
public:
    std::string text;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> emoticon;
    engine::Ref<engine::Transform> textBubble;
    engine::Ref<engine::Transform> emoticonBubble;

    /// Called on a template: a shown clone under the template's parent carrying `value`.
    OnlineChatViewBubbleController* showPopup(const std::string& value);

    void start() override;

    static void reflect(engine::TypeBuilder<OnlineChatViewBubbleController>& t);
};
