/*
 * Keeps the stored hand, the two child buttons and a change flag in step. start wires each button
 * to select the opposite hand and shows the stored one. Clicks go through setLeftHand, which
 * raises hasChanged, and onDisable reads that flag to decide whether to reload the game.
 */
#include "foundation/sound/setting_control_button.h"

#include "foundation/interface/child_button.h"
#include "modes/scene_manager.h"
#include "wallet/game_pref.h"

void SettingControlButton::start() {
    leftHand = engine::Ref<engine::Button>(ChildButton::find(gameObject(), "HandLeft"));
    rightHand = engine::Ref<engine::Button>(ChildButton::find(gameObject(), "HandRight"));
    if (leftHand) leftHand->onClick.add(this, [this] { setLeftHand(false); });
    if (rightHand) rightHand->onClick.add(this, [this] { setLeftHand(true); });
    setLeftHand(GamePref::isLeftHand());
    // The call above only shows the stored hand but raises the flag as well; without this reset,
    // closing an untouched panel would reload the game.
    hasChanged = false;
}

void SettingControlButton::setLeftHand(bool isLeftHand) {
    GamePref::setLeftHand(isLeftHand);
    if (leftHand) leftHand->gameObject()->setActive(isLeftHand);
    if (rightHand) rightHand->gameObject()->setActive(!isLeftHand);
    hasChanged = true;
}

void SettingControlButton::onDisable() {
    // Only a closing panel reloads: being destroyed (a scene leaving) must not start another load.
    if (isDestroyPending() || !resetScene || !hasChanged) return;
    // Lowered before the reload, so another disable without a new click does not load again.
    hasChanged = false;
    SceneManager::playingScene();
}

void SettingControlButton::reflect(engine::TypeBuilder<SettingControlButton>& t) {
    t.field("resetScene", &SettingControlButton::resetScene);
    t.field("leftHand", &SettingControlButton::leftHand);
    t.field("rightHand", &SettingControlButton::rightHand);
    t.field("hasChanged", &SettingControlButton::hasChanged);
    t.method("setLeftHand", &SettingControlButton::setLeftHand);
}
