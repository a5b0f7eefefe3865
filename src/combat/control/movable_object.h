#pragma once
// Moves its object along the child points of a path: first straight to the first point, then
// along the whole path without end, from the first point again after the last (Restart) or back
// and forth (Yoyo). The spawner and the game controllers put it on walking fighters.
//
// Speeds in world units per second of game time.
#include "platform/core/core.h"
#include "platform/tween/tween.h"

#include <vector>

class MovableObject : public engine::Component {
public:
    // Fields, in the order the scene data knows them.
    float speed = 0.0f;
    /// Its children are the path, in order.
    engine::Ref<engine::Transform> points;
    engine::LoopType loopType = engine::LoopType::Restart;
    /// The path points, taken when the movement starts.
    std::vector<engine::Ref<engine::Transform>> childs;

    static void reflect(engine::TypeBuilder<MovableObject>& t);

    /// Starts the endless walk along the path (run when the first point is reached).
    void move();
    /// Summed straight distances between consecutive points.
    static float distance(const std::vector<engine::Ref<engine::Transform>>& path);
    /// Ends every tween of the object, then removes this component.
    void stopMove();

    void start() override;
};
