#pragma once
// The coin burst the shop window plays when it grants coins: a group of coins that travels from
// one place to another while each coin gathers into the group's centre. The burst's object hides
// itself when created and shows on its first burst.
#include "platform/core/core.h"

class CollectedCoinController : public engine::Component {
public:
    /// Moves `coinsTransform` from `moveFrom` to `moveTo` (their current world positions, followed
    /// as they move) over `parentDuration` s and draws each of its children to the group's centre
    /// over `childDuration` s, all on real time. With `destroyOnComplete` the group goes when it
    /// arrives. `childScale` is not used.
    void collectedCoinAnimation(engine::Transform* coinsTransform, engine::Transform* moveFrom,
                                engine::Transform* moveTo, float childScale, float childDuration, float parentDuration,
                                bool destroyOnComplete);

    void awake() override;

    static void reflect(engine::TypeBuilder<CollectedCoinController>& t);

private:
    engine::Routine destroyLater(engine::Ref<engine::GameObject> group, float seconds);
};
