#include "shop/video_reward_controller.h"

void VideoRewardController::reflect(engine::TypeBuilder<VideoRewardController>& t) {
    t.method("UpdateContent", &VideoRewardController::UpdateContent);
}

void VideoRewardController::UpdateContent() {
    engine::Log::info("VideoRewardController: UpdateContent asked; the video rewards are not built yet");
}
