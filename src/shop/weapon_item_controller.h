#pragma once
// One row of the shop's weapons tab: the weapon's name, picture, price and shop values; buy it
// for coins while it is not owned, make it the active weapon once owned, or try it in a trial
// game after a rewarded video. Buying or activating marks the containing shop window changed,
// so closing the window reloads the scene with the new weapon. When the row's weapon is the
// active one, enabling the row centres it in its scroll view.
//
// The row's children, found by path: "Name", "Locked" (with "Image" and "Buy/Cost"), "Enabled"
// (with "Image", "ActiveMark", "ActiveButton" and "Using Button") and "Info" (with
// "Damage/Value/Image", "Delay/Value" and "Power/Value").
#include "platform/core/core.h"
#include "wallet/weapon_pref.h"

#include <optional>

class WeaponItemController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    /// The row's position in the weapon table.
    int WeaponID = 0;
    engine::Ref<engine::RectTransform> _rectTransform;
    /// The weapon record, taken when the row is created; none while WeaponID names no weapon.
    std::optional<WeaponPref::WeaponProperty> property;
    engine::Ref<engine::GameObject> lockedView;
    engine::Ref<engine::GameObject> enabledView;
    /// Its tweens are stopped when the row is disabled (optional).
    engine::Ref<engine::GameObject> coinShaking;

    /// The row's own rectangle, cached.
    engine::RectTransform* rectTransform();

    /// The locked or the enabled view and the active marks, from the stored ownership and
    /// active weapon.
    void updateUI();
    /// updateUI on every active weapon row of the scene.
    static void updateUIAll();
    /// Buys the weapon for coins and makes it active; unaffordable: only the coin counters shake.
    void buyButtonClicked();
    /// Makes the owned weapon active.
    void activeButtonClicked();
    /// After a rewarded video, the trial game with this weapon.
    void trialButtonClicked();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<WeaponItemController>& t);

private:
    void fill();
};
