#pragma once
// A quest that counts online survival wins (nothing reports them); its row reads the text "AchievementOnlineWinSurvival" with the
// target as {0}.
#include "shop/archievement_interface.h"

class WinSurvivalAchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<WinSurvivalAchievement>& t) { t.base<ArchievementInterface>(); }
};
