/*
 * Flies a particle system in a straight line from a fixed start to a point that is worked out
 * again on each tween step. Its creator must fill in the fields before start(), which reads the
 * duration once. Arrival raises OnFinish, and whoever listens decides what happens to the object
 * then.
 */
#include "combat/skills/spider_silk_controller.h"

void SpiderSilkController::reflect(engine::TypeBuilder<SpiderSilkController>& t) {
    t.field("duration", &SpiderSilkController::duration);
    t.field("StartPosition", &SpiderSilkController::StartPosition);
    t.field("DestinationLocalPosition", &SpiderSilkController::DestinationLocalPosition);
    t.field("Destination", &SpiderSilkController::Destination);
    t.field("Silk", &SpiderSilkController::Silk);
    t.field("OnFinish", &SpiderSilkController::OnFinish);
}

bool SpiderSilkController::destination(engine::Vec3& out) const {
    // A target queued for destruction counts as gone even while the reference still resolves.
    engine::Transform* d = Destination.get();
    if (!d || d->gameObject()->isDestroyPending()) return false;
    out = d->transformPoint(DestinationLocalPosition);
    return true;
}

void SpiderSilkController::start() {
    if (Silk) {
        Silk->transform()->setPosition(StartPosition);
        Silk->play();
    }
    engine::Ref<SpiderSilkController> self(this);
    TweenAction* tween = TweenAction::addTweenAction(
        gameObject(),
        [self](float value) {
            SpiderSilkController* silk = self.get();
            if (!silk) return;
            engine::Vec3 to;
            if (!silk->destination(to)) {
                engine::destroy(silk->gameObject());
                return;
            }
            if (silk->Silk)
                silk->Silk->transform()->setPosition(silk->StartPosition + (to - silk->StartPosition) * value);
        },
        {0.0f, 1.0f}, duration);
    // The last step may already have queued this object for destruction; the pending check then
    // keeps OnFinish from being raised.
    tween->onFinish = [self] {
        SpiderSilkController* silk = self.get();
        if (!silk || silk->gameObject()->isDestroyPending()) return;
        engine::Vec3 to;
        if (!silk->destination(to)) {
            engine::destroy(silk->gameObject());
            return;
        }
        silk->OnFinish.raise();
    };
}
