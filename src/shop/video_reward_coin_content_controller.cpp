/*
 * Writes the coin amount of the reward to its label; without a label it logs an error naming the
 * object.
 */
#include "shop/video_reward_coin_content_controller.h"

#include <string>

void VideoRewardCoinContentController::reflect(engine::TypeBuilder<VideoRewardCoinContentController>& t) {
    t.field("coin", &VideoRewardCoinContentController::coin);
}

void VideoRewardCoinContentController::setValue(int value) {
    if (coin) coin->setText(std::to_string(value));
    else engine::Log::error("VideoRewardCoinContentController on \"" + gameObject()->name() + "\" has no coin label");
}
