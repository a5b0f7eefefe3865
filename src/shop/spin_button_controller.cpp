/*
 * Switches the button between a running countdown and its badge. awake hides the template, and
 * updateView reads the time left and either starts a clone or shows the mark. The clone's finish
 * event calls updateView again, which then decides afresh.
 */
#include "shop/spin_button_controller.h"

#include "shop/spin_reward_pref.h"

CountdownController* SpinButtonController::cloneCountdown(CountdownController* prefab, float seconds) {
    if (!prefab) {
        engine::Log::error("No countdown template to count to the next free spin with");
        return nullptr;
    }
    engine::GameObject* source = prefab->gameObject();
    engine::GameObject* parent = source->transform()->parent() ? source->transform()->parent()->gameObject() : nullptr;
    engine::GameObject* clone = engine::instantiate(source, parent, false);
    if (!clone) return nullptr;
    clone->setSiblingIndex(source->siblingIndex());
    CountdownController* counter = clone->getComponent<CountdownController>();
    // The duration is set before the clone is switched on, so the counter has its length when it
    // becomes active.
    if (counter) counter->duration = seconds;
    clone->setActive(true);
    return counter;
}

void SpinButtonController::awake() {
    if (countdownPrefab) countdownPrefab->gameObject()->setActive(false);
}

void SpinButtonController::start() { updateView(); }

void SpinButtonController::updateView() {
    // The previous clone goes first, so repeated calls do not leave several counters side by side.
    if (countdown) engine::destroy(countdown->gameObject());
    countdown = nullptr;
    // A wait of 600 with 450 already passed leaves 150 seconds; zero or less means the spin is
    // due.
    const float left = SpinRewardPref::spinWaitTime - SpinRewardPref::getSpinTime();
    if (left > 0.0f) {
        countdown = cloneCountdown(countdownPrefab.get(), left);
        if (countdown) {
            // The listener holds a Ref and tests it, since the count may finish after this button
            // is gone.
            engine::Ref<SpinButtonController> self(this);
            countdown->onCountFinish.add(this, [self] {
                if (self) self->updateView();
            });
        }
        if (mark) mark->gameObject()->setActive(false);
    } else if (mark) {
        mark->gameObject()->setActive(true);
    }
}

void SpinButtonController::reflect(engine::TypeBuilder<SpinButtonController>& t) {
    t.field("countdownPrefab", &SpinButtonController::countdownPrefab);
    t.field("mark", &SpinButtonController::mark);
    t.field("countdown", &SpinButtonController::countdown);
    t.method("updateView", &SpinButtonController::updateView);
}
