#pragma once
// The quest of the coin packs the shop window grants; its row reads the text
// "AchievementBuyCoins" as it stands.
#include "shop/archievement_interface.h"

class BuyCoinsArchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<BuyCoinsArchievement>& t) { t.base<ArchievementInterface>(); }
};
