/*
 * Turns a physics contact into a blood burst. onCollisionEnter2D reduces the contact to one number
 * with impactOf, drops the weak ones, then clones the template that awake loaded and hands the
 * clone its angle, duration and rate scale. Sharpness and mass fall back to 1 when a collider does
 * not supply them, so plain scene objects can draw blood too.
 */
#include "combat/body/stickman_collision_controller.h"

#include "combat/root/blood_controller.h"
#include "foundation/utilities/uni_go_func.h"
#include "foundation/utilities/universal_func.h"
#include "platform/assets/resources.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace {

float massOf(engine::Collider2D* collider) {
    engine::Rigidbody2D* body = collider ? collider->attachedRigidbody() : nullptr;
    return body ? body->mass() : 1.0f;
}

/// The `sharpness` of the toucher's ColliderShapness, 1 when it has none. Read by name through
/// the type table, so parts work whichever relay components a scene carries.
float sharpnessOf(engine::GameObject* go) {
    if (!go) return 1.0f;
    engine::Component* c = go->getComponent("ColliderShapness");
    if (!c || !c->typeInfo()) return 1.0f;
    const engine::FieldInfo* field = c->typeInfo()->findField("sharpness");
    if (!field) return 1.0f;
    // The value passes through JSON, so a number of either integer or float type can be read;
    // anything else counts as 1.
    nlohmann::json value = field->write(c->typeInfo()->cast(c));
    return value.is_number() ? value.get<float>() : 1.0f;
}

} // namespace

void StickmanCollisionController::reflect(engine::TypeBuilder<StickmanCollisionController>& t) {
    t.field("minimumDamage", &StickmanCollisionController::minimumDamage);
    t.field("maximumDamage", &StickmanCollisionController::maximumDamage);
    t.field("maximumRateOverTime", &StickmanCollisionController::maximumRateOverTime);
    t.field("duration", &StickmanCollisionController::duration);
    t.field("blood", &StickmanCollisionController::blood);
}

void StickmanCollisionController::awake() {
    // A template set beforehand is kept. If the load fails, blood stays null and impacts show
    // nothing.
    if (!blood) {
        engine::Ref<engine::GameObject> tmpl = engine::Resources::load<engine::GameObject>("Blood");
        if (tmpl) blood = tmpl->rectTransform();
    }
}

float StickmanCollisionController::impactOf(const engine::Collision2D& collision) {
    float s = sharpnessOf(collision.collider() ? collision.collider()->gameObject() : nullptr);
    float m1 = massOf(collision.collider());
    float m2 = collision.contactCount() > 0 ? massOf(collision.contacts().front().collider.get()) : 1.0f;
    // The factor runs from 0 towards 2 and is 1 for equal masses. With m1 = 1 and m2 = 4 it is
    // 0.25; with m1 = 4 and m2 = 1 it is 2 - 0.25 = 1.75.
    float k = m1 <= m2 ? m1 / m2 : 2.0f - m2 / m1;
    float v = glm::length(UniGOFunc::collisionVelocity(collision));
    return s * k * v;
}

float StickmanCollisionController::rateScaleFor(float impact) const {
    float range = maximumDamage - minimumDamage;
    // With the default limits an impact of 500 gives t = 0.5 and a scale of 1.5. There is no lower
    // clamp, hence the precondition on impact; an empty range gives the full rate.
    float t = range > 0 ? std::min((impact - minimumDamage) / range, 1.0f) : 1.0f;
    return 1.0f + (maximumRateOverTime - 1.0f) * t;
}

void StickmanCollisionController::onCollisionEnter2D(const engine::Collision2D& collision) {
    float impact = impactOf(collision);
    // The negated form also drops an impact that is NaN, which a plain less-than test would let
    // through.
    if (!(impact >= minimumDamage)) return;
    engine::RectTransform* tmpl = blood.get();
    if (!tmpl || collision.contactCount() == 0) return;

    const engine::ContactPoint2D& contact = collision.contacts().front();
    engine::Transform* parent = UniGOFunc::getParent<engine::Canvas>(transform());
    engine::GameObject* clone = engine::instantiate(tmpl->gameObject(), parent->gameObject(), false);
    // Position and rotation are set in world space after parenting, so the parent's own placement
    // does not shift or tilt the burst.
    clone->transform()->setPosition({contact.point.x, contact.point.y, 0});
    clone->transform()->setRotation(engine::Quat(1, 0, 0, 0));
    if (auto* burst = clone->getComponent<BloodController>()) {
        float a = UniversalFunc::vector2ToAngle(-collision.relativeVelocity());
        float b = UniversalFunc::vector2ToAngle(-contact.normal);
        burst->angle = (a + b) * 0.5f;
        burst->duration = duration;
        burst->rateOverTimeScale = rateScaleFor(impact);
    }
}
