#pragma once
// The video reward popup. For now only its content roll, a logged no-op until the video
// rewards are built.
#include "platform/core/core.h"

class VideoRewardController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<VideoRewardController>& t);

    /// Rolls and shows a new reward bundle.
    void UpdateContent();
};
