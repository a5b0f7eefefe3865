#pragma once
// One item of the video reward popup: how many pieces and of which kind.
#include "platform/assets/sprite.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class VideoRewardItemContentController : public engine::Component {
public:
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Image> icon;

    /// Writes `value` in decimal and shows `sprite`; a missing label or icon is skipped (logged).
    void setValue(int value, const engine::Ref<engine::Sprite>& sprite);

    static void reflect(engine::TypeBuilder<VideoRewardItemContentController>& t);
};
