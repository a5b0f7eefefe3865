#pragma once
// The panel of the player's online record: first the record stored before, then at the end of
// the same frame the one the statistics make now (which is stored in turn).
#include "online/f_on_player_record.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <string>

class OnlinePlayerRecordController : public engine::Component {
public:
    engine::Ref<engine::Text> win;
    engine::Ref<engine::Text> draw;
    engine::Ref<engine::Text> lose;
    engine::Ref<engine::Text> mwin;
    engine::Ref<engine::Text> win_ratio;
    engine::Ref<engine::Text> kills;
    engine::Ref<engine::Text> headshot;
    engine::Ref<engine::Text> survival_score;
    engine::Ref<engine::Text> countdown_score;

    void setRecord(const FOnPlayerRecord::Records& records);
    /// Won among won and lost games in percent, halves to even, followed by "%"; draws do not count.
    static std::string winRatioText(const FOnPlayerRecord::Records& records);

    void start() override;
    static void reflect(engine::TypeBuilder<OnlinePlayerRecordController>& t);
};
