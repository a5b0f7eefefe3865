/*
 * Collects actions in a static list that the component hooks flush through UpdateAction.
 */
#include "foundation/tweens/sequence_action.h"

void SequenceAction::reflect(engine::TypeBuilder<SequenceAction>& t) {
    t.field("UpdateOnAwake", &SequenceAction::UpdateOnAwake);
    t.field("UpdateOnStart", &SequenceAction::UpdateOnStart);
}

void SequenceAction::addAction(std::function<void()> action) {
    actions.push_back(std::move(action));
    haveAction = true;
}

void SequenceAction::clearAll() {
    actions.clear();
    haveAction = false;
}

void SequenceAction::UpdateAction() {
    if (!haveAction) return;
    // Lowered before the actions run, so an addAction made by one of them raises it again.
    haveAction = false;
    std::vector<std::function<void()>> running;
    // Swapping first means an action can add to or clear `actions` without disturbing this loop.
    running.swap(actions);
    for (auto& action : running)
        if (action) action();
}

void SequenceAction::awake() {
    if (UpdateOnAwake) UpdateAction();
}

void SequenceAction::start() {
    if (UpdateOnStart) UpdateAction();
}
