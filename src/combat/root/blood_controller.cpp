/*
 * Turns the values set on a fresh blood burst into one run of its child's particle system, then
 * schedules the whole object for removal, even when no particle system was found, so a broken
 * burst does not linger.
 */
#include "combat/root/blood_controller.h"

void BloodController::reflect(engine::TypeBuilder<BloodController>& t) {
    t.field("angle", &BloodController::angle);
    t.field("duration", &BloodController::duration);
    t.field("lifeTime", &BloodController::lifeTime);
    t.field("rateOverTimeScale", &BloodController::rateOverTimeScale);
    t.field("particle", &BloodController::particle);
    t.method("enableCollision", &BloodController::enableCollision);
}

void BloodController::start() {
    engine::Transform* child = transform()->find("BloodParticleSystem");
    engine::ParticleSystem* ps = child ? child->getComponent<engine::ParticleSystem>() : nullptr;
    particle = ps;
    if (ps) {
        // Stopped while the values change, so that play() below starts with the full set.
        ps->stop();
        ps->emission.rateOverTime *= rateOverTimeScale;
        ps->main.duration = duration;
        ps->main.startLifetime = lifeTime;
        engine::Transform* pt = ps->transform();
        engine::Vec3 euler = pt->eulerAngles();
        // Angle 30 becomes a rotation of -30 about x; y and z stay as authored.
        pt->setEulerAngles({-angle, euler.y, euler.z});
        ps->play();
    } else {
        engine::Log::error("Blood burst \"" + gameObject()->name() +
                           "\" has no particle system on a child \"BloodParticleSystem\"; it shows nothing");
    }
    engine::destroy(gameObject(), duration + lifeTime);
}
