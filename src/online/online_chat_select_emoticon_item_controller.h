#pragma once
// One emoticon button of the chat picker: shows its emoticon and sends its key when pressed.
#include "platform/core/core.h"
#include "platform/ui/image.h"

class OnlineChatSelectMessageController;

class OnlineChatSelectEmoticonItemController : public engine::Component {
public:
    /// The emoticon's index, 0 to 9.
    int messageID = 0;
    engine::Ref<engine::Image> emoticon;
    engine::Ref<OnlineChatSelectMessageController> _selectMessageController;

    OnlineChatSelectMessageController* selectMessageController();
    void sendMessage();

    void start() override;

    static void reflect(engine::TypeBuilder<OnlineChatSelectEmoticonItemController>& t);
};
