#pragma once
// A quest that counts online games won (nothing reports them); its row reads the text "AchievementOnlineWinMultiplayer" with the
// target as {0}.
#include "shop/archievement_interface.h"

class WinMultiplayerModeAchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<WinMultiplayerModeAchievement>& t) { t.base<ArchievementInterface>(); }
};
