#pragma once
// An object carried between two teleport stations: every frame it glides towards `from` at
// `fromSpeed` world units per second (game time); once within 0.01 units of it (measured before
// that frame's move) it jumps to `to` and stays there. On its first frame it lets go of every
// joint that ties it to a body outside its own hierarchy, so it travels alone.
#include "platform/core/core.h"

class TeleStation;

namespace engine {
class Joint2D;
class Rigidbody2D;
} // namespace engine

class TeleportContainer : public engine::Component {
public:
    engine::Ref<TeleStation> from;
    engine::Ref<TeleStation> to;
    /// World units per second.
    float fromSpeed = 0.0f;
    /// Seconds; kept with the authored data, read by nothing.
    float toTime = 0.0f;
    bool moveFrom = true;

    /// World units within which the glide counts as arrived.
    static constexpr float kArrivedDistance = 0.01f;

    /// Removes every joint below `root` (inactive ones included) whose connected body lies outside
    /// `root`'s hierarchy. A joint tied to the world (no connected body) stays.
    static void breakAllJoint(engine::Transform* root);
    static bool isJointConnectedBodyInTransform(const engine::Joint2D* joint, const engine::Transform* root);
    /// The joint's connected body; none for a joint tied to the world.
    static engine::Rigidbody2D* getConnectedRigidbody(const engine::Joint2D* joint);
    /// True when `parent` is `child` or one of its ancestors.
    static bool isChildOf(const engine::Transform* child, const engine::Transform* parent);
    /// Colliders and joints below `root` enabled or not, bodies simulated or not (inactive
    /// objects included).
    static void enableSimulation(engine::Transform* root, bool enable);

    /// Stops the glide and puts the object at `to`.
    void switchStation();

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<TeleportContainer>& t);

private:
    bool warnedNoStation_ = false;
};
