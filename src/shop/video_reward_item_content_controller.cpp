/*
 * Puts a rolled piece count and its kind's sprite on one item view, the count as decimal text.
 */
#include "shop/video_reward_item_content_controller.h"

#include <string>

void VideoRewardItemContentController::reflect(engine::TypeBuilder<VideoRewardItemContentController>& t) {
    t.field("number", &VideoRewardItemContentController::number);
    t.field("icon", &VideoRewardItemContentController::icon);
}

void VideoRewardItemContentController::setValue(int value, const engine::Ref<engine::Sprite>& sprite) {
    if (number) number->setText(std::to_string(value));
    else engine::Log::error("VideoRewardItemContentController on \"" + gameObject()->name() + "\" has no number label");
    // Tested apart from the label, so an item without a number still gets its picture, and the
    // other way round.
    if (icon) icon->sprite = sprite;
    else engine::Log::error("VideoRewardItemContentController on \"" + gameObject()->name() + "\" has no icon");
}
