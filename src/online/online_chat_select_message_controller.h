#pragma once
// The chat's picker popup of phrases and emoticons (its open button is bound in the scene data).
#include "foundation/interface/popup.h"
#include "platform/core/core.h"

class OnlineChatController;

class OnlineChatSelectMessageController : public engine::Component {
public:
    engine::Ref<Popup> popup;
    /// The chat among the parents, found on first use.
    engine::Ref<OnlineChatController> _controller;

    OnlineChatController* controller();
    void show();
    void hide();

    static void reflect(engine::TypeBuilder<OnlineChatSelectMessageController>& t);
};
