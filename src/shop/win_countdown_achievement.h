#pragma once
// A quest that counts online countdown wins (nothing reports them); its row reads the text "AchievementOnlineWinCountdown" with the
// target as {0}.
#include "shop/archievement_interface.h"

class WinCountdownAchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<WinCountdownAchievement>& t) { t.base<ArchievementInterface>(); }
};
