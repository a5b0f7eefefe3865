#pragma once
// The tennis preview: from 1 s after it starts, and then every ShotPeriod seconds of game time,
// it launches one real tennis ball per angle of ShotAngles from ShotPoint. A ball that crosses
// EndPoint's x stops there (static, picture hidden, particles stopped); each ball is removed
// ShotPeriod seconds after its launch.
#include "combat/projectile/arrow_controller.h"
#include "platform/core/core.h"

#include <vector>

class TenisTrialAnimationController : public engine::Component {
public:
    /// Seconds between two volleys, and the life of each ball.
    float ShotPeriod = 0.0f;
    /// Launch speed, world units per second.
    float Force = 0.0f;
    /// One ball per angle, degrees counter-clockwise from +x.
    std::vector<float> ShotAngles;
    engine::Ref<engine::Transform> ShotPoint;
    engine::Ref<engine::Transform> EndPoint;
    engine::Ref<ArrowController> Tenis;

    static constexpr float kFirstVolleySeconds = 1.0f;

    static void reflect(engine::TypeBuilder<TenisTrialAnimationController>& t);

    void Shot();

    void start() override;
};
