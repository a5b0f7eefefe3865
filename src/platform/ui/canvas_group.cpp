/*
 * Combines the groups on an object and its ancestors in one upward walk, made afresh on each call.
 * Alphas multiply, each clamped to 0..1, so 0.5 inside 0.5 gives 0.25; one false flag is enough to
 * switch the result off.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"

#include <algorithm>

namespace engine {

CanvasGroup::Effect CanvasGroup::effectOn(const GameObject* object) {
    Effect e;
    for (const GameObject* go = object; go; go = go->parent()) {
        bool stop = false;
        for (CanvasGroup* g : go->getComponents<CanvasGroup>()) {
            // A disabled group neither contributes nor stops the walk.
            if (!g->enabled()) continue;
            e.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so that the other groups on the same object still count.
        if (stop) break;
    }
    return e;
}

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace engine
