#pragma once
// The prize wheel scene's spin buttons: a free spin once every wait of the run's unscaled clock,
// a spin for a rewarded video, a spin for coins. The free button stands while a free spin is
// due; until then a countdown shows the time left and the video and coin buttons stand. None
// stands while the wheel turns. A button's animator (bool "show") brings it in and out; a
// button brought out takes no presses even while its object is still active.
#include "modes/countdown_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "shop/spin_controller.h"

class SpinRewardController : public engine::Component {
public:
    /// Coins a spin costs.
    static inline int spinCoin = 500;

    engine::Ref<SpinController> spin;
    /// The countdown template, kept inactive; its duration is set to the free-spin wait.
    engine::Ref<CountdownController> countdownPrefab;
    engine::Ref<engine::Transform> freeSpinButton;
    engine::Ref<engine::Transform> videoSpinButton;
    engine::Ref<engine::Transform> coinSpinButton;
    /// The buttons' animators, found on them when created.
    engine::Ref<engine::Animator> freeSpinAnimator;
    engine::Ref<engine::Animator> videoSpinAnimator;
    engine::Ref<engine::Animator> coinSpinAnimator;
    /// The live countdown clone.
    engine::Ref<CountdownController> countdown;

    /// Brings the buttons in and out for the wheel's state and the time to the next free spin.
    void updateSpinButtons();
    /// Button handlers; each does nothing while the wheel turns.
    void freeSpin();
    void videoSpin();
    void coinSpin();

    void awake() override;
    void start() override;

    static void reflect(engine::TypeBuilder<SpinRewardController>& t);

private:
    /// No turn runs (also when there is no wheel).
    bool wheelIdle() const;
    /// A wheel is there and idle.
    bool canSpin() const;
    /// Seconds the free-spin wait lasts (the template's duration).
    float waitSeconds() const;
    void destroyCountdown();
    void freshCountdown();
    /// Starts the spin and updates the buttons at its start and end; `freeTurn` also restarts
    /// the free-spin wait at its end.
    void startSpin(bool freeTurn);
    void spinEnded(bool freeTurn);
};
