/*
 * Restores the panel's stored shown or hidden state on start, then flips it on request. Starting
 * places the panel directly, while later toggles leave the movement to the animator. The stored
 * preference, not the animator, decides which way a toggle goes.
 */
#include "combat/items/item_panel_button.h"

#include "combat/items/item_panel_controller.h"
#include "platform/store/preference_store.h"

void ItemPanelButton::reflect(engine::TypeBuilder<ItemPanelButton>& t) {
    t.field("panel", &ItemPanelButton::panel);
    t.field("anim", &ItemPanelButton::anim);
    t.field("panelKey", &ItemPanelButton::panelKey);
    t.field("shownX", &ItemPanelButton::shownX);
    t.field("hiddenX", &ItemPanelButton::hiddenX);
    t.method("switchPanel", &ItemPanelButton::switchPanel);
    t.method("showPanel", &ItemPanelButton::showPanel);
    t.method("hidePanel", &ItemPanelButton::hidePanel);
}

void ItemPanelButton::start() {
    if (!panel) {
        engine::Log::warning("ItemPanelButton \"" + gameObject()->name() + "\" has no panel");
        return;
    }
    anim = panel->getComponent<engine::Animator>();
    if (isShow()) initShowPanel();
    else initHidePanel();
}

bool ItemPanelButton::isShow() { return engine::PreferenceStore::getInt(panelKey, 1) == 1; }

void ItemPanelButton::setShow(bool show) {
    engine::PreferenceStore::setInt(panelKey, show ? 1 : 0);
    engine::PreferenceStore::save();
}

void ItemPanelButton::placePanel(float x) {
    engine::RectTransform* r = panel ? panel->gameObject()->rectTransform() : nullptr;
    if (!r) return;
    // Only x changes; the authored height is kept.
    engine::Vec2 p = r->anchoredPosition();
    r->setAnchoredPosition({x, p.y});
}

void ItemPanelButton::initShowPanel() {
    placePanel(shownX);
    if (anim) anim->setBool("show", true);
    if (panel) panel->showPanel(true);
    setShow(true);
}

void ItemPanelButton::initHidePanel() {
    placePanel(hiddenX);
    // Must come before the panel's showPanel(false), which returns without switching the slots off
    // while "show" is still set.
    if (anim) anim->setBool("show", false);
    if (panel) panel->showPanel(false);
}

void ItemPanelButton::switchPanel() {
    if (isShow()) hidePanel();
    else showPanel();
}

void ItemPanelButton::showPanel() {
    // The slots are switched on before "show" is set, because the panel's showPanel does nothing
    // once it is set.
    if (panel) panel->showPanel(true);
    if (anim) anim->setBool("show", true);
    setShow(true);
}

void ItemPanelButton::hidePanel() {
    // The slots stay active here, so they remain visible while the panel slides out.
    if (anim) anim->setBool("show", false);
    setShow(false);
}
