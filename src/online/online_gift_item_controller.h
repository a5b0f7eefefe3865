#pragma once
// One slot of the gift popup: collected (tick), ready (tick at full alpha), counting down, or a
// later gift showing its full wait; `setDisable` dims it.
#include "platform/core/core.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

#include <functional>

class OnlineGiftItemController : public engine::Component {
public:
    engine::Ref<engine::Text> time;
    /// Kept with the authored data; read by nothing.
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Transform> tick;
    /// Kept for the authored data; read by nothing.
    std::function<void()> onCountdownCompleted;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// Alpha of a dimmed slot.
    static constexpr float kDimmedAlpha = 0.5f;

    void setRewarded();
    void setDisable();
    /// Shows gift `itemID`'s full wait without counting.
    void setUnCountdown(int itemID);
    /// Counts `duration` seconds of real time down on the time label, then calls `onCompleted`.
    void setCountdown(float duration, std::function<void()> onCompleted);

    static void reflect(engine::TypeBuilder<OnlineGiftItemController>& t);

private:
    void setAlpha(float alpha);
    void removeCountdowns();
};
