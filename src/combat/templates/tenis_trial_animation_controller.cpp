/*
 * Runs a repeating volley of balls. start schedules Shot by its registered name; Shot clones the
 * template once per angle, places and activates each clone, and launches it. A tween on each ball
 * then watches for the end line and removes the ball when its time is up.
 */
#include "combat/templates/tenis_trial_animation_controller.h"

#include "foundation/tweens/tween_action.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/trail_renderer.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/image.h"

void TenisTrialAnimationController::reflect(engine::TypeBuilder<TenisTrialAnimationController>& t) {
    t.field("ShotPeriod", &TenisTrialAnimationController::ShotPeriod);
    t.field("Force", &TenisTrialAnimationController::Force);
    t.field("ShotAngles", &TenisTrialAnimationController::ShotAngles);
    t.field("ShotPoint", &TenisTrialAnimationController::ShotPoint);
    t.field("EndPoint", &TenisTrialAnimationController::EndPoint);
    t.field("Tenis", &TenisTrialAnimationController::Tenis);
    t.method("Shot", &TenisTrialAnimationController::Shot);
}

// The string must match the name registered in reflect.
void TenisTrialAnimationController::start() { invokeRepeating("Shot", kFirstVolleySeconds, ShotPeriod); }

void TenisTrialAnimationController::Shot() {
    if (!Tenis) {
        engine::Log::warning("Tennis preview \"" + gameObject()->name() + "\" has no ball template");
        return;
    }
    // Without a ShotPoint the balls leave from this object's own position.
    engine::Vec3 from = ShotPoint ? ShotPoint->position() : transform()->position();
    std::vector<ArrowController*> volley;
    for (float angle : ShotAngles) {
        ArrowController* ball = engine::instantiate(Tenis.get(), gameObject(), false);
        engine::GameObject* go = ball->gameObject();
        go->transform()->setPosition(from);
        go->transform()->setRotation(engine::math::rotationZ(angle));
        // Cleared after the move, so no trail is drawn from the spot where the clone was created.
        for (auto* trail : go->getComponentsInChildren<engine::TrailRenderer>(true)) trail->clear();
        go->setActive(true);
        // The balls of a volley leave from one point; they must not strike each other there.
        for (ArrowController* other : volley)
            for (engine::Collider2D* a : ball->getColliders())
                for (engine::Collider2D* b : other->getColliders()) engine::Physics2D::ignoreCollision(*a, *b, true);
        // Added after the pairing loop, so a ball is never paired with itself; three balls give
        // three pairs.
        volley.push_back(ball);
        ball->shot(Force);

        engine::Ref<engine::GameObject> ballRef(go);
        engine::Ref<engine::Transform> end = EndPoint;
        // The tween's value is ignored: it serves as a repeated check during flight and as a timer
        // of ShotPeriod seconds.
        TweenAction* life = TweenAction::addTweenAction(
            go,
            [ballRef, end](float) {
                engine::GameObject* b = ballRef.get();
                // Without an EndPoint the ball flies on until the tween ends. The test is on x
                // alone, so it catches balls beyond the line towards +x.
                if (!b || !end || !(b->transform()->position().x > end->position().x)) return;
                if (auto* body = b->getComponent<engine::Rigidbody2D>())
                    body->setBodyType(engine::RigidbodyType2D::Static);
                if (auto* picture = b->getComponent<engine::Image>()) picture->setEnabled(false);
                for (auto* p : b->getComponentsInChildren<engine::ParticleSystem>(true)) p->stop(false);
            },
            {0.0f, 1.0f}, ShotPeriod);
        // The reference is tested first, since the ball may already be gone by then.
        life->onFinish = [ballRef] {
            if (ballRef) engine::destroy(ballRef.get());
        };
    }
}
