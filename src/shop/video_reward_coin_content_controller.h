#pragma once
// The coins of the video reward popup.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class VideoRewardCoinContentController : public engine::Component {
public:
    engine::Ref<engine::Text> coin;

    /// Writes `value` in decimal; a missing label is logged.
    void setValue(int value);

    static void reflect(engine::TypeBuilder<VideoRewardCoinContentController>& t);
};
