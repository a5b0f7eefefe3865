#pragma once
// A quest of reaching an online top rank; its row reads the text "AchievementOnlineTopRank"
// with the rank counted from 1 as {0}. Its coins usually come from "OTA<rank>", which the online
// game service's table sets (OnlineTopAchievementPref).
#include "shop/archievement_interface.h"

class OnlineTopAchievement : public ArchievementInterface {
public:
    /// The top rank, counted from 0.
    int rank = 0;

    std::string description() const override;

    static void reflect(engine::TypeBuilder<OnlineTopAchievement>& t) {
        t.base<ArchievementInterface>();
        t.field("rank", &OnlineTopAchievement::rank);
    }
};
