#pragma once
// A placeholder for the chat's layout: when created it puts the layout of the player's control
// hand in its own place (local position and scale, name, sibling place) and goes.
#include "platform/core/core.h"

class OnlineChatUIUpdate : public engine::Component {
public:
    engine::Ref<engine::Transform> LeftHandChat;
    engine::Ref<engine::Transform> RightHandChat;

    void awake() override;

    static void reflect(engine::TypeBuilder<OnlineChatUIUpdate>& t);
};
