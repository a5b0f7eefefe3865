#pragma once
// Blood on hard body impacts: authored on fighter parts. When a body hits the part hard enough
// (impact = sharpness × mass ratio × relative speed, at least minimumDamage), a blood burst is
// cloned at the contact, spraying between the incoming direction and the contact normal, denser
// the harder the hit (up to maximumRateOverTime at maximumDamage). No damage is dealt.
#include "platform/core/core.h"
#include "platform/physics/collision_2d.h"

class StickmanCollisionController : public engine::Component {
public:
    /// Impact below which nothing shows.
    float minimumDamage = 200.0f;
    /// Impact at which the burst's rate scale reaches maximumRateOverTime.
    float maximumDamage = 800.0f;
    float maximumRateOverTime = 2.0f;
    /// Seconds of emission of each burst.
    float duration = 0.5f;
    /// The "Blood" template, loaded at creation.
    engine::Ref<engine::RectTransform> blood;

    static void reflect(engine::TypeBuilder<StickmanCollisionController>& t);

    /// sharpness × mass factor × relative speed of a contact.
    static float impactOf(const engine::Collision2D& collision);
    /// The burst's rate scale for an impact at or above minimumDamage.
    float rateScaleFor(float impact) const;

    void awake() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
};
