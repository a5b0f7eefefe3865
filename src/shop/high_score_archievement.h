#pragma once
// A quest that counts new best scores of the one-player game; its row reads the text "AchievementHighScore" with the
// target as {0}.
#include "shop/archievement_interface.h"

class HighScoreArchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<HighScoreArchievement>& t) { t.base<ArchievementInterface>(); }
};
