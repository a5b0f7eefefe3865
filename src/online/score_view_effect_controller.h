#pragma once
// The item and death effects of one player on the score display: each trigger clones its
// effect template (placed in the display, switched off when this component is made) beside it
// and switches the clone on. The clones' lifetime is up to the templates.
#include "platform/core/core.h"

class ScoreViewEffectController : public engine::Component {
public:
    engine::Ref<engine::Transform> die;
    engine::Ref<engine::Transform> health;
    engine::Ref<engine::Transform> superdamage;
    engine::Ref<engine::Transform> shield;
    engine::Ref<engine::Transform> freeze;

    void triggerDie() { triggerEffect(die); }
    void triggerHealth() { triggerEffect(health); }
    void triggerSuperdamage() { triggerEffect(superdamage); }
    void triggerShield() { triggerEffect(shield); }
    void triggerFreeze() { triggerEffect(freeze); }
    /// The named effect ("die", "health", "superdamage", "shield", "freeze"); false for another name.
    bool triggerByName(const std::string& effect);
    static void triggerEffect(const engine::Ref<engine::Transform>& effect);

    void awake() override;
    static void reflect(engine::TypeBuilder<ScoreViewEffectController>& t);
};
