#pragma once
// The button that replays the first-run tutorial: the three steps of the game are to be done
// again and the endless game opens with the bow and the left hand, as the aim step wants it.
// The player's own hand and weapon come back when the tutorial ends or is left.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class GuideButton : public engine::Component {
public:
    void startGuide();

    static void reflect(engine::TypeBuilder<GuideButton>& t);
};
