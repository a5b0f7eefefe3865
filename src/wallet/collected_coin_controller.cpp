/*
 * Runs two sets of tweens side by side: one carries the coin group between two transforms, the
 * others pull each child to the group's local origin. The lambdas hold Refs, which they test on
 * each step, since a tween can outlive the objects it moves. Cleanup is tied to the group's
 * journey, both through the tween's finish handler and through a real-time routine.
 */
#include "wallet/collected_coin_controller.h"

#include "foundation/tweens/tween_action.h"
#include "platform/core/log.h"

#include <glm/glm.hpp>

void CollectedCoinController::awake() { gameObject()->setActive(false); }

void CollectedCoinController::collectedCoinAnimation(engine::Transform* coinsTransform, engine::Transform* moveFrom,
                                                     engine::Transform* moveTo, float, float childDuration,
                                                     float parentDuration, bool destroyOnComplete) {
    if (!coinsTransform || !moveFrom || !moveTo) {
        engine::Log::error("CollectedCoinController on '" + gameObject()->name() +
                           "': a coin burst needs its coins, start and end");
        return;
    }
    engine::Ref<engine::Transform> coins(coinsTransform), from(moveFrom), to(moveTo);
    engine::Ref<engine::GameObject> group(coinsTransform->gameObject());
    TweenAction* travel = TweenAction::addTweenAction(
        coinsTransform->gameObject(),
        [coins, from, to](float v) {
            if (coins && from && to) coins->setPosition(glm::mix(from->position(), to->position(), v));
        },
        {0.0f, 1.0f}, parentDuration);
    travel->ignoreTimeScale(true);
    if (destroyOnComplete)
        travel->onFinish = [group] {
            if (group) engine::destroy(group.get());
        };
    coinsTransform->gameObject()->setActive(true);

    for (int i = 0; i < coinsTransform->childCount(); ++i) {
        engine::Transform* child = coinsTransform->getChild(i);
        engine::Ref<engine::Transform> coin(child);
        // The start is captured once, so v = 0.5 puts a coin that began at local (4, 2, 0) at (2,
        // 1, 0), wherever the group is by then.
        engine::Vec3 start = child->localPosition();
        TweenAction::addTweenAction(
            child->gameObject(),
            [coin, start](float v) {
                if (coin) coin->setLocalPosition(glm::mix(start, engine::Vec3(0.0f), v));
            },
            {0.0f, 1.0f}, childDuration)
            ->ignoreTimeScale(true);
    }

    // awake() left this object inactive, so it is activated before the routine is started on it.
    gameObject()->setActive(true);
    if (destroyOnComplete) startRoutine(destroyLater(group, parentDuration));
}

engine::Routine CollectedCoinController::destroyLater(engine::Ref<engine::GameObject> group, float seconds) {
    co_await engine::wait::realtime(seconds);
    // The travel tween's finish handler targets the same group, hence the test before destroying.
    if (group) engine::destroy(group.get());
}

void CollectedCoinController::reflect(engine::TypeBuilder<CollectedCoinController>&) {}
