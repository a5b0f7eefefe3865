/*
 * Keeps no copy of the chosen hand: a press writes it through GamePref, and the redraw reads it
 * back from there, so the picture follows the stored value.
 */
#include "combat/control/hand_control_button.h"

#include "wallet/game_pref.h"

void HandControlButton::reflect(engine::TypeBuilder<HandControlButton>& t) {
    t.field("rightHand", &HandControlButton::rightHand);
    t.field("lefthand", &HandControlButton::lefthand);
    t.method("setLeftHand", &HandControlButton::setLeftHand);
    t.method("updateUI", &HandControlButton::updateUI);
}

void HandControlButton::start() {
    rightHand = gameObject()->findChild("RightHand");
    lefthand = gameObject()->findChild("LeftHand");
    // A missing child is only logged; updateUI tests each reference on its own, so the other
    // picture still switches.
    if (!rightHand || !lefthand)
        engine::Log::error("Hand button \"" + gameObject()->name() +
                           "\" lacks its children \"RightHand\"/\"LeftHand\"");
    updateUI();
}

void HandControlButton::setLeftHand(bool left) {
    GamePref::setLeftHand(left);
    updateUI();
}

void HandControlButton::updateUI() {
    bool left = GamePref::isLeftHand();
    if (lefthand) lefthand->setActive(left);
    if (rightHand) rightHand->setActive(!left);
}
