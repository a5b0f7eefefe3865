#pragma once
// A quest that counts kills made in the endless one-player game; its row reads the text "AchievementKillEnemy" with the
// target as {0}.
#include "shop/archievement_interface.h"

class KillEnemyArchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<KillEnemyArchievement>& t) { t.base<ArchievementInterface>(); }
};
