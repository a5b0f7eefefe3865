#pragma once
// A quest that counts kills whose victim took a headshot; its row reads the text "AchievementHeadShot" with the
// target as {0}.
#include "shop/archievement_interface.h"

class HeadshotArchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<HeadshotArchievement>& t) { t.base<ArchievementInterface>(); }
};
