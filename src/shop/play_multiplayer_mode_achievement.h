#pragma once
// A quest that counts online games played (nothing reports them); its row reads the text "AchievementOnlinePlayMultiplayer" with the
// target as {0}.
#include "shop/archievement_interface.h"

class PlayMultiplayerModeAchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<PlayMultiplayerModeAchievement>& t) { t.base<ArchievementInterface>(); }
};
