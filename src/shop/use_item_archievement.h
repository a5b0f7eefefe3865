#pragma once
// A quest that counts items used from the stored stock; its row reads the text "AchievementUseItem" with the
// target as {0}.
#include "shop/archievement_interface.h"

class UseItemArchievement : public ArchievementInterface {
public:
    std::string description() const override;

    static void reflect(engine::TypeBuilder<UseItemArchievement>& t) { t.base<ArchievementInterface>(); }
};
