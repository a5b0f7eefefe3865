#pragma once
// An explosion picture. An active one moves below the nearest canvas above it before its first
// frame and goes 0.3 s later; PlayParticle, called on the inactive picture inside a template,
// shows an active copy of it where it stands.
#include "platform/core/core.h"

class ExplodeBehavior : public engine::Component {
public:
    static constexpr float kLifeSeconds = 0.3f;

    static void reflect(engine::TypeBuilder<ExplodeBehavior>& t);

    void PlayParticle();

    void start() override;
};
