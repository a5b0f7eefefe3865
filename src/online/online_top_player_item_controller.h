#pragma once
// One row of the top-players board: rank number, name (cut after `maxNameSize` characters),
// coins, flag, an alternating background and the rank badge (the first ranks have their own,
// the rest share the last one).
#include "online/f_on_top_player.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <vector>

class OnlineTopPlayerItemController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> rankIndexs;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Image> background;
    std::vector<engine::Ref<engine::Sprite>> backgroundSprite;
    /// Characters of a name shown before it is cut with "...".
    int maxNameSize = 0;
    engine::Ref<engine::RectTransform> _rectTransform;
    FOnTopPlayer::PlayerInformation info;

    /// Seconds of real time one step of the rank count may take at most.
    static constexpr float kMaxCountStep = 0.03f;

    engine::RectTransform* rectTransform();
    /// Shows the record; `index` (the row's rank) picks the background and the badge, clamped
    /// to what the row has, so any rank the service sends is safe.
    void setValue(const FOnTopPlayer::PlayerInformation& record, int index);
    /// Shows `rankFrom` + 1 at once and, after `delay` s of game time, counts to the row's own
    /// rank + 1 over `duration` s of real time.
    void animateRank(int rankFrom, float duration, float delay);

    static void reflect(engine::TypeBuilder<OnlineTopPlayerItemController>& t);

private:
    engine::Routine countRank(int rankFrom, float duration, float delay);
    engine::RoutineHandle counting_;
};
