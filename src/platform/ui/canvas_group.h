#pragma once
// Fades and locks a subtree of the interface: the alphas of nested groups multiply into every
// element's colour; `interactable` false makes every Selectable below inert; `blocksRaycasts`
// false lets touches pass through the subtree. `ignoreParentGroups` stops the groups above.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the groups from `object` up (the enabled ones) add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect effectOn(const GameObject* object);

    static void reflect(TypeBuilder<CanvasGroup>& t);
};

} // namespace engine
