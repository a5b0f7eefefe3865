#pragma once
// A quest that counts online all-in games (nothing reports them); its row reads the text "AchievementOnlinePlayAllin" with the
// target as {0}.
#include "shop/archievement_interface.h"

class OnlinePlayAllinAchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<OnlinePlayAllinAchievement>& t) { t.base<ArchievementInterface>(); }
};
