#pragma once
// Puts registered interface components in the order a pre-order walk of the world meets them:
// the active scene's roots then the kept-alive ones, parents before children, siblings in
// order, and a component's place on its object. Components outside those two scenes (templates,
// a scene still being built) are dropped, as such a walk would not meet them.
#include "platform/core/component.h"

#include <vector>

namespace engine {

class SceneOrder {
public:
    /// Sorts `items` into world walk order, dropping those the walk would not meet.
    static void sort(std::vector<Component*>& items);

    template <class T>
    static void sortAs(std::vector<T*>& items) {
        std::vector<Component*> plain(items.begin(), items.end());
        sort(plain);
        items.clear();
        for (Component* c : plain) items.push_back(static_cast<T*>(c));
    }
};

} // namespace engine
