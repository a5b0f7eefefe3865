/*
 * Switches an avatar between a looping idle clip and single runs of its skill, both on track 0.
 * start sets the idle and passes a first random delay to PlaySkill, which draws a new one after
 * each skill. The graphic is tested again after each wait, since it can go away meanwhile.
 */
#include "online/online_character_skeletal_avatar_controller.h"

#include "platform/core/random.h"

#include <algorithm>

// Sorting the bounds lets them be authored in either order, and a negative draw becomes no delay:
// (7, 2) draws between 2 and 7, while (-1, 1) can give 0.
float OnlineCharacterSkeletalAvatarController::nextDelay() const {
    const float low = std::min(SkillDelayTime.x, SkillDelayTime.y);
    const float high = std::max(SkillDelayTime.x, SkillDelayTime.y);
    return std::max(0.0f, engine::Random::range(low, high));
}

void OnlineCharacterSkeletalAvatarController::start() {
    if (!SkeletonGraphic) {
        engine::Log::error("Avatar \"" + gameObject()->name() + "\" has no skeletal graphic");
        return;
    }
    SkeletonGraphic->setAnimation(0, IdleKey, true);
    startRoutine(PlaySkill(nextDelay()));
}

engine::Routine OnlineCharacterSkeletalAvatarController::PlaySkill(float delay) {
    // A loop rather than a routine that starts itself: the avatar runs for the scene's length.
    for (;;) {
        co_await engine::wait::seconds(delay);
        if (!SkeletonGraphic) co_return;
        SkeletonGraphic->setAnimation(0, SkillKey, false);
        // A positive SkillTime replaces the clip's length, so with 1 second set, a 2-second clip
        // gives way to the idle halfway through.
        const float length = SkillTime > 0.0f ? SkillTime : SkeletonGraphic->animationDuration(SkillKey);
        // A skill without length still yields a frame, so the loop never spins in one frame.
        co_await engine::wait::seconds(std::max(length, 0.0f));
        if (!SkeletonGraphic) co_return;
        SkeletonGraphic->setAnimation(0, IdleKey, true);
        delay = nextDelay();
    }
}

void OnlineCharacterSkeletalAvatarController::reflect(engine::TypeBuilder<OnlineCharacterSkeletalAvatarController>& t) {
    t.field("SkeletonGraphic", &OnlineCharacterSkeletalAvatarController::SkeletonGraphic);
    t.field("SkillDelayTime", &OnlineCharacterSkeletalAvatarController::SkillDelayTime);
    t.field("IdleKey", &OnlineCharacterSkeletalAvatarController::IdleKey);
    t.field("SkillTime", &OnlineCharacterSkeletalAvatarController::SkillTime);
    t.field("SkillKey", &OnlineCharacterSkeletalAvatarController::SkillKey);
}
