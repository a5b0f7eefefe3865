#pragma once
// The toggle of the item panel. Its state is stored under `panelKey` (1 = shown, also when
// nothing is stored; any other value = hidden) and restored when the button starts: a shown
// panel is put at its shown place, a hidden one at its hidden place with its slots switched off.
// A toggle sets the panel animator's "show", whose animation slides the panel in or out.
//
// The two places are the panel's anchored x (layout units of its parent), authored with the
// scene's layout, so that they hold for every window size.
#include "platform/anim/animator.h"
#include "platform/core/core.h"

#include <string>

class ItemPanelController;

class ItemPanelButton : public engine::Component {
public:
    engine::Ref<ItemPanelController> panel;
    /// The panel's animator, taken when the button starts.
    engine::Ref<engine::Animator> anim;
    std::string panelKey = "panel";
    /// Anchored x of the panel when shown and when hidden.
    float shownX = -346.2f;
    float hiddenX = 126.4f;

    static void reflect(engine::TypeBuilder<ItemPanelButton>& t);

    void switchPanel();
    void showPanel();
    void hidePanel();
    void initShowPanel();
    void initHidePanel();
    bool isShow();
    void setShow(bool show);

    void start() override;

private:
    void placePanel(float x);
};
