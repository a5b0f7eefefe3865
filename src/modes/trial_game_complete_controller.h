#pragma once
// The end panel of a weapon trial: the tried weapon's preview and price; buy it for coins and
// play the endless game with it, or close back to the shop's weapon tab.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class TrialGameCompleteController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    /// Where the weapon preview goes.
    engine::Ref<engine::RectTransform> WeaponAnimation;
    engine::Ref<engine::Text> price;

    /// Activates the panel.
    void show();
    /// Buys the weapon when it is not owned (unaffordable: the coin counters shake and the panel
    /// stays) and makes it active; then the endless game.
    void buy();
    /// Back to the start screen, which reopens the shop on its weapon tab.
    void close();

    void start() override;

    static void reflect(engine::TypeBuilder<TrialGameCompleteController>& t);
};
