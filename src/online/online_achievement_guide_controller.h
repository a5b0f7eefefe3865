#pragma once
// The top-players board's reward guide: what each of the top five ranks pays, read once from
// the top-rank quests before the guide is first drawn.
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <string>

class OnlineAchievementGuideController : public engine::Component {
public:
    engine::Ref<engine::Text> Top1, Top2, Top3, Top4, Top5;

    void start() override;

    /// The guide's line for rank `rank` (1 to 5) paying `coins`; the first three ranks also give
    /// a chest.
    static std::string line(int rank, int coins);

    static void reflect(engine::TypeBuilder<OnlineAchievementGuideController>& t);
};
