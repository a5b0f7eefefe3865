#pragma once
// A quest that counts two-player games played to the end; its row reads the text "AchievementPlayTwoPlayerMode" with the
// target as {0}.
#include "shop/archievement_interface.h"

class PlayTwoPlayerModeArchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<PlayTwoPlayerModeArchievement>& t) { t.base<ArchievementInterface>(); }
};
