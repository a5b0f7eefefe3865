#pragma once
// One phrase button of the chat picker: shows its phrase and sends it when pressed.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class OnlineChatSelectMessageController;

class OnlineChatSelectMessageItemController : public engine::Component {
public:
    /// The phrase's index, 0 to 5.
    int messageID = 0;
    engine::Ref<engine::Text> message;
    engine::Ref<OnlineChatSelectMessageController> _selectMessageController;

    OnlineChatSelectMessageController* selectMessageController();
    void sendMessage();

    void start() override;

    static void reflect(engine::TypeBuilder<OnlineChatSelectMessageItemController>& t);
};
