#pragma once
// A package of weapons: offered while one of its weapons is not owned yet (and every name before
// it is a weapon of the catalogue); granting it makes each listed weapon owned, the last one
// ending active.
#include "shop/shop_package_interface.h"

#include <string>
#include <vector>

class WeaponsPackage : public ShopPackageInterface {
public:
    /// Weapon resource names, matched without regard to case.
    std::vector<std::string> weapons;

    bool isAvailableToBuy() override;
    void buyPackage() override;

    static void reflect(engine::TypeBuilder<WeaponsPackage>& t);
};
