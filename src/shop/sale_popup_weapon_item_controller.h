#pragma once
// A weapon card of the sale popup: the name, picture, damage bar, reload and super damage of the
// weapon at row `WeaponID` of the weapon catalogue, drawn once when it starts.
#include "platform/core/core.h"

class SalePopupWeaponItemController : public engine::Component {
public:
    int WeaponID = 0;

    void start() override;
    static void reflect(engine::TypeBuilder<SalePopupWeaponItemController>& t);
};
