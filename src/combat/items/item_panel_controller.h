#pragma once
// The item panel of the one-player game and the campaign. For now only the entry points through
// which a fighter's projectiles hand over collected items; until the panel itself is built they
// are logged no-ops and the item stays where it is.
#include "platform/core/core.h"

class ItemPanelController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ItemPanelController>& t);

    /// An item collected on the field, to fly into its slot over `duration` seconds.
    void takeHealthItem(engine::Transform* item, float duration);
    void takeSuperArrowItem(engine::Transform* item, float duration);
    void takeShieldItem(engine::Transform* item, float duration);
    void takeFreezeItem(engine::Transform* item, float duration);
};
