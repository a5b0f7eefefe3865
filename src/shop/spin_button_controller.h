#pragma once
// The start screen's prize-wheel button: it counts down to the next free spin and shows its badge
// once the free spin is due.
#include "modes/countdown_controller.h"
#include "platform/core/core.h"

class SpinButtonController : public engine::Component {
public:
    /// The countdown template, kept inactive; each wait runs on a fresh clone of it.
    engine::Ref<CountdownController> countdownPrefab;
    /// The badge that says a free spin is due.
    engine::Ref<engine::Transform> mark;
    /// The live clone.
    engine::Ref<CountdownController> countdown;

    /// Restarts the countdown to the next free spin, or shows the badge when it is due.
    void updateView();

    /// A clone of `prefab`'s object beside it (at its sibling place) counting `seconds` down,
    /// active; null (logged) without a template.
    static CountdownController* cloneCountdown(CountdownController* prefab, float seconds);

    void awake() override;
    void start() override;

    static void reflect(engine::TypeBuilder<SpinButtonController>& t);
};
