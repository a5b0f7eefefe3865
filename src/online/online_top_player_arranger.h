#pragma once
// Lays the board's rows out in a scroll view, one `space` high slot per row below `paddingTop`,
// keeps the local player's row in view, and animates that row from its old slot to its new one
// while the rows it passes slide by one slot (moves on real time).
#include "online/f_on_top_player.h"
#include "online/online_top_player_item_controller.h"
#include "platform/anim/animation_curve.h"
#include "platform/core/core.h"
#include "platform/ui/scroll_rect.h"

#include <optional>
#include <vector>

class OnlineTopPlayerArranger : public engine::Component {
public:
    /// Canvas units.
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float space = 0.0f;
    engine::AnimationCurve playerMoveCurve;
    engine::AnimationCurve anotherPlayerMoveDownCurve;
    engine::AnimationCurve anotherPlayerMoveUpCurve;
    engine::Ref<OnlineTopPlayerItemController> player;
    engine::Ref<OnlineTopPlayerItemController> anotherPlayer;
    engine::Ref<engine::RectTransform> _rectTransform;
    std::vector<engine::Ref<OnlineTopPlayerItemController>> items;
    /// The list shown; none before the first.
    std::optional<FOnTopPlayer::PlayerList> playersInformation;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollRectTransform;
    /// Added to a row's y before centring it.
    float OffsetY = 0.0f;

    engine::RectTransform* rectTransform();
    void setView(const FOnTopPlayer::PlayerList& list);
    /// Scrolls so that the row at y `value` sits in the middle of the view where it can.
    void updateScrollRectCenter(float value);
    /// Moves the local player's row (list position `playerIndex`) from where `oldRank` put it,
    /// at `speed` canvas units per second of real time after `delay` s.
    void AnimateArrange(int playerIndex, int oldRank, int oldIndex, float speed, float delay);
    /// The slot (list position) the local player's record held before: where `oldRank` sorts
    /// it, or `oldIndex` when that row of the new list carries `oldRank`.
    static int oldPlace(const FOnTopPlayer::PlayerList& list, int playerIndex, int oldRank, int oldIndex);

    void awake() override;

    static void reflect(engine::TypeBuilder<OnlineTopPlayerArranger>& t);

private:
    static float rowY(const OnlineTopPlayerItemController* row);
    static void setRowY(OnlineTopPlayerItemController* row, float y);
    engine::Routine moveRow(engine::Ref<OnlineTopPlayerItemController> row, float startY, float deltaY, bool fromCurrent,
                            float duration, float delay, int curve, bool centre);
};
