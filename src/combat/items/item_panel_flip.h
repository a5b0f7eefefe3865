#pragma once
// Mirrors the item panel for right-hand play (bound to the hand setting): the panel's own
// transform is mirrored, and the listed transforms are mirrored back so that their pictures and
// labels read the right way.
#include "platform/core/core.h"

#include <vector>

class ItemPanelFlip : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> items;

    static void reflect(engine::TypeBuilder<ItemPanelFlip>& t);

    void rightHand(bool _rightHand);
};
