/*
 * Swaps this placeholder for a clone of the chat layout that fits the player's control hand. The
 * clone takes over the placeholder's parent, local position and scale, name and sibling index.
 * With no layout set, a warning is logged and the placeholder stays.
 */
#include "online/online_chat_ui_update.h"

#include "wallet/game_pref.h"

void OnlineChatUIUpdate::awake() {
    const engine::Ref<engine::Transform>& layout = GamePref::isLeftHand() ? LeftHandChat : RightHandChat;
    engine::GameObject* self = gameObject();
    if (!layout) {
        engine::Log::warning("OnlineChatUIUpdate on '" + self->name() + "' has no layout for this control hand");
        return;
    }
    engine::Ref<engine::GameObject> placeholder(self);
    engine::Ref<engine::GameObject> clone(engine::instantiate(layout->gameObject(), self->parent(), false));
    if (!clone || !placeholder) return;
    clone->transform()->setLocalPosition(transform()->localPosition());
    clone->transform()->setLocalScale(transform()->localScale());
    clone->setName(self->name());
    clone->setSiblingIndex(self->siblingIndex());
    // Destroyed last, because the lines above still read from it.
    engine::destroy(self);
}

void OnlineChatUIUpdate::reflect(engine::TypeBuilder<OnlineChatUIUpdate>& t) {
    t.field("LeftHandChat", &OnlineChatUIUpdate::LeftHandChat);
    t.field("RightHandChat", &OnlineChatUIUpdate::RightHandChat);
}
