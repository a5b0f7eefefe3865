#pragma once
// The start screen's one tutorial step: a hint over the play button until the player first
// presses there. The touch area only watches the pointer, so the play button under it gets the
// same press.
#include "foundation/interface/rect_transform_touch.h"
#include "platform/core/core.h"

#include <vector>

class PlayButtonGuideController : public engine::Component {
public:
    /// The touch area over the play button.
    engine::Ref<RectTransformTouch> playTouchGuideButton;
    engine::Ref<engine::GameObject> playTouchGuideView;
    /// Raised once, at the first press inside the touch area.
    engine::Event<> onGuideCompleted;
    std::vector<engine::Ref<engine::GameObject>> itemSpawns;

    static void reflect(engine::TypeBuilder<PlayButtonGuideController>& t);

    void onEnable() override;
    void onDisable() override;

private:
    void itemTouched();
    void stopListening();
    engine::Ref<RectTransformTouch> listened_;
    engine::Event<>::Token touchToken_ = 0;
};
