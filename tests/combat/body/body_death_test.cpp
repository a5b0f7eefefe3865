// The ragdoll death, breakout parts, blood bursts and body-impact blood.
#include "body_fixture.h"

#include "combat/body/object_breakout.h"
#include "combat/body/stickman_collision_controller.h"
#include "combat/root/blood_controller.h"
#include "platform/anim/particle_system.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"

using namespace engine;
using bodytest::BodyTest;

namespace {

// Drives death and its debris directly: a fighter on the authored rig is killed through die(),
// parts break out when their component is enabled, and blood comes from a running burst or a
// hand-made collision. Effects expected at once are checked before any frame runs, and delayed
// removal is checked by stepping past the delay. A Ref is taken before such a wait, because it
// turns false once the object is destroyed while a raw pointer would dangle.
class BodyDeathTest : public BodyTest {
protected:
    // Plain pointers into the world, none of them owned. After die() the body no longer hangs
    // below `root`, and once destroyDelay has run out `bodyObject`, `body`, `anim` and `pelvis`
    // must not be used.
    struct RagdollFighter {
        GameObject* root;
        GameObject* bodyObject;
        StickmanArcherController* body;
        Animation* anim;
        Rigidbody2D* pelvis;
    };
    /// The authored rig below a fighter root, with a clip player and the body added.
    RagdollFighter makeRagdollFighter() {
        Ref<GameObject> tmpl = Resources::load<GameObject>("Stickman/StickmanRig");
        EXPECT_TRUE(tmpl);
        RagdollFighter r{};
        // A missing rig is recorded as a failure and gives back an all-null fighter; callers
        // assert on `body` before they touch anything else.
        if (!tmpl) return r;
        r.root = instantiate(tmpl.get(), canvas, false);
        r.root->transform()->setPosition({400, 100, 0});
        GameObject* health = rectObject("Health", r.root, {0, 200}, {80, 8});
        rectObject("Top", health, {0, 0}, {80, 8});
        health->addComponent<HealthController>()->maximumHealth = 100;
        r.bodyObject = r.root->findChild("Stickman");
        r.anim = r.bodyObject->addComponent<Animation>();
        // Keeps the player from starting a clip by itself, so that a clip found playing later was
        // started by the body.
        r.anim->playAutomatically = false;
        r.anim->addClip(clip("Idle", 1.0f, WrapMode::Loop), "Idle");
        r.anim->addClip(clip("Shot", 0.5f), "Shot");
        r.body = r.bodyObject->addComponent<StickmanArcherController>();
        // Short enough to wait out in a test; the case that keeps its ragdoll overrides it with a
        // negative value.
        r.body->destroyDelay = 1.0f;
        // Added last, when the health object and the body it works with are already in the
        // hierarchy.
        r.root->addComponent<StickmanArcherCharacter>();
        r.pelvis = r.bodyObject->findChild("Pelvis_BBB")->getComponent<Rigidbody2D>();
        return r;
    }
};

TEST_F(BodyDeathTest, RagdollDeathHappensOnce) {
    RagdollFighter r = makeRagdollFighter();
    ASSERT_NE(r.body, nullptr);
    frames(1);
    // The argument includes inactive objects, so bones that are switched off are checked as well.
    std::vector<Rigidbody2D*> bodies = r.bodyObject->getComponentsInChildren<Rigidbody2D>(true);
    ASSERT_FALSE(bodies.empty());
    for (Rigidbody2D* b : bodies) EXPECT_EQ(b->bodyType(), RigidbodyType2D::Static) << "alive: bones held still";

    Vec3 pelvisBefore = r.pelvis->transform()->position();
    // No frame is stepped between this call and the checks up to the second death: the release of
    // the bones, the new parent, the impulse and the stopped player all have to happen inside
    // die().
    r.body->die(r.pelvis, {300, 0});
    EXPECT_FALSE(r.body->alive);
    EXPECT_EQ(r.bodyObject->parent(), canvas) << "the ragdoll leaves its root";
    EXPECT_NEAR(r.pelvis->transform()->position().x, pelvisBefore.x, 1e-3f) << "the pose stays where it was";
    for (Rigidbody2D* b : r.bodyObject->getComponentsInChildren<Rigidbody2D>(true)) {
        EXPECT_EQ(b->bodyType(), RigidbodyType2D::Dynamic) << b->gameObject()->name();
        EXPECT_EQ(b->constraints(), RigidbodyConstraints2D::None) << b->gameObject()->name();
    }
    std::vector<HingeJoint2D*> hinges = r.bodyObject->getComponentsInChildren<HingeJoint2D>(true);
    ASSERT_FALSE(hinges.empty());
    for (HingeJoint2D* h : hinges)
        if (!h->isDestroyPending()) {
            EXPECT_TRUE(h->enabled()) << h->gameObject()->name();
        }
    EXPECT_GT(r.pelvis->velocity().x, 0.0f) << "the impulse was not applied";
    EXPECT_TRUE(r.anim->isPlaying("Idle"));
    // Idle counts as playing but at speed 0, and the player is disabled too, so no clip can write
    // a pose over the bones that physics now moves.
    EXPECT_FLOAT_EQ(r.anim->state("Idle")->speed, 0.0f);
    EXPECT_FALSE(r.anim->enabled()) << "the clip player stops in the frame of death";

    // A second death changes nothing: no impulse, no second re-parenting.
    Vec2 v = r.pelvis->velocity();
    r.body->die(r.pelvis, {100000, 0});
    EXPECT_NEAR(r.pelvis->velocity().x, v.x, 1e-3f);

    // Poses are ignored once dead.
    r.body->bowling(1, 1);
    EXPECT_FALSE(r.anim->isPlaying("Pulling"));

    seconds(0.05f);
    EXPECT_FALSE(r.anim->enabled()) << "the clip player still runs";
    Ref<GameObject> ragdoll(r.bodyObject);
    // Together with the 0.05 s above, 1.05 s have passed since the death, just over the
    // destroyDelay of 1 s.
    seconds(1.0f);
    EXPECT_FALSE(ragdoll) << "destroyDelay did not remove the ragdoll";
}

TEST_F(BodyDeathTest, DeathWithoutAPartFallsWithoutAnImpulse) {
    RagdollFighter r = makeRagdollFighter();
    ASSERT_NE(r.body, nullptr);
    frames(1);
    // Replaces the helper's 1 s. The 1.5 s wait below would outlast that delay, so the ragdoll
    // survives only because the value is negative.
    r.body->destroyDelay = -1.0f;
    r.body->die(nullptr, {50, 50});
    EXPECT_FALSE(r.body->alive);
    // Read before any frame, so gravity has not acted yet and any speed could only come from the
    // (50, 50) force, which has no part to push.
    EXPECT_NEAR(glm::length(r.pelvis->velocity()), 0.0f, 1e-4f);
    seconds(1.5f);
    EXPECT_TRUE(r.bodyObject->isAlive()) << "a negative destroyDelay keeps the ragdoll";
    EXPECT_LT(r.pelvis->velocity().y, 0.0f) << "the ragdoll does not fall";
}

TEST_F(BodyDeathTest, BreakoutForceIsMirroredForALeftFacingPart) {
    // The horizontal range is a single value, 100, so mirroring shows as an exact sign change:
    // parent scale 1 gives 100 and -1 gives -100. The vertical force lies between 40 and 60 in
    // both cases.
    struct Case {
        float parentScaleX;
        float expectX;
    } cases[] = {{1.0f, 100.0f}, {-1.0f, -100.0f}};
    for (const Case& c : cases) {
        GameObject* holder = rectObject("Holder", canvas, {400, 300}, {50, 50});
        // The mirroring sits on the parent and not on the part, so the force has to follow the
        // facing inherited through the hierarchy.
        holder->transform()->setLocalScale({c.parentScaleX, 1, 1});
        GameObject* part = rectObject("Hat", holder, {0, 0}, {20, 20});
        auto* body = part->addComponent<Rigidbody2D>();
        // Static and fully frozen, as a part is while it is worn. Breaking out has to undo both,
        // or the force would move nothing.
        body->setBodyType(RigidbodyType2D::Static);
        part->addComponent<BoxCollider2D>()->setSize({20, 20});
        body->setConstraints(RigidbodyConstraints2D::FreezeAll);
        auto* breakout = part->addComponent<ObjectBreakout>();
        // Switched off before the first frame, because enabling the component is what makes the
        // part break out.
        breakout->setEnabled(false);
        breakout->breakForceMin = {100, 40};
        breakout->breakForceMax = {100, 60};
        breakout->destroytime = 0.5f;
        int raised = 0;
        breakout->onBreakOut.add([&] { ++raised; });
        // A fixed seed makes the random vertical force the same on every run.
        Random::seed(7);
        Vec2 force = breakout->getForce();
        EXPECT_FLOAT_EQ(force.x, c.expectX);
        EXPECT_GE(force.y, 40.0f);
        EXPECT_LE(force.y, 60.0f);

        frames(2);
        EXPECT_EQ(raised, 0) << "a switched-off part breaks out";
        breakout->setEnabled(true);
        frames(1);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(part->parent(), canvas);
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::None);
        // The product is positive when the velocity and the expected force share a sign, so one
        // check serves both facings.
        EXPECT_GT(body->velocity().x * c.expectX, 0.0f) << "flies the wrong way";
        Ref<GameObject> ref(part);
        seconds(0.6f);
        EXPECT_FALSE(ref);
        // The part moved to the canvas and was removed on its own, so the holder is still there;
        // the frame after this clears it before the next case builds another.
        destroy(holder);
        frames(1);
    }
}

TEST_F(BodyDeathTest, BreakoutReplacementTakesThePartsPlace) {
    // Detached, so it is no child of the canvas and the search below cannot mistake it for the
    // clone. The test owns it and must keep it alive while `updatePrefab` points to it.
    auto tmpl = GameObject::createDetached("Broken", true);
    tmpl->rectTransform()->setSizeDelta({20, 20});
    // The pivot is in a corner on purpose. Lining up pivots instead of rectangles would put the
    // centre of a 20 x 20 clone 10 units off, well beyond the tolerance of 1.
    tmpl->rectTransform()->setPivot({0, 0});
    tmpl->addComponent<Rigidbody2D>();
    tmpl->addComponent<BoxCollider2D>()->setSize({20, 20});
    GameObject* part = rectObject("Hat", canvas, {100, 50}, {20, 20});
    auto* breakout = part->addComponent<ObjectBreakout>();
    breakout->setEnabled(false);
    breakout->updatePrefab = tmpl->rectTransform();
    breakout->breakForceMin = breakout->breakForceMax = {50, 0};
    breakout->destroytime = 1.0f;
    int raised = 0;
    breakout->onBreakOut.add([&] { ++raised; });
    Vec2 centre = centreOf(part->rectTransform());
    Ref<GameObject> partRef(part);
    breakout->setEnabled(true);
    frames(1);
    EXPECT_FALSE(partRef);
    // When a replacement is made the event stays silent, unlike the case above where the part
    // itself flies off and raises it once.
    EXPECT_EQ(raised, 0);
    GameObject* clone = nullptr;
    // Matched by prefix, so that a suffix added to the clone's name does not matter.
    for (int i = 0; i < canvas->childCount(); ++i)
        if (canvas->child(i)->name().starts_with("Broken")) clone = canvas->child(i);
    ASSERT_NE(clone, nullptr);
    Vec2 cloneCentre = centreOf(clone->rectTransform());
    EXPECT_NEAR(cloneCentre.x, centre.x, 1.0f);
    EXPECT_GT(clone->getComponent<Rigidbody2D>()->velocity().x, 0.0f);
    Ref<GameObject> cloneRef(clone);
    seconds(1.1f);
    EXPECT_FALSE(cloneRef);
}

/// A blood template like the "Blood" resource: the burst with its particle child.
std::unique_ptr<GameObject> makeBloodTemplate() {
    // Being detached, the template's own BloodController is not among those counted below the
    // canvas.
    auto tmpl = GameObject::createDetached("Blood", true);
    tmpl->addComponent<BloodController>();
    GameObject* child = GameObject::create("BloodParticleSystem", tmpl.get(), true);
    child->addComponent<ParticleSystem>()->emission.rateOverTime = 40.0f;
    return tmpl;
}

TEST_F(BodyDeathTest, BloodBurstLivesDurationPlusLifeTime) {
    GameObject* burstObject = rectObject("Blood", canvas, {300, 300}, {10, 10});
    GameObject* child = rectObject("BloodParticleSystem", burstObject, {0, 0}, {10, 10});
    auto* ps = child->addComponent<ParticleSystem>();
    ps->emission.rateOverTime = 40.0f;
    auto* burst = burstObject->addComponent<BloodController>();
    // These values are set before the first frame, in which the burst finds its particle child and
    // hands them over: a rate of 40 scaled by 2 becomes 80.
    burst->duration = 0.12f;
    burst->lifeTime = 5.0f;
    burst->rateOverTimeScale = 2.0f;
    burst->angle = 30.0f;
    frames(1);
    EXPECT_EQ(burst->particle.get(), ps);
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 80.0f);
    EXPECT_FLOAT_EQ(ps->main.duration, 0.12f);
    EXPECT_FLOAT_EQ(ps->main.startLifetime, 5.0f);
    EXPECT_TRUE(ps->isPlaying());
    Ref<GameObject> ref(burstObject);
    // The burst should live 0.12 + 5 = 5.12 s. With the first frame this check falls at about 5.07
    // s and the last one at about 5.17 s.
    seconds(5.05f);
    EXPECT_TRUE(ref) << "gone before duration + lifeTime";
    seconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(BodyDeathTest, BodyImpactBloodScalesWithTheImpact) {
    std::unique_ptr<GameObject> blood = makeBloodTemplate();
    GameObject* part = rectObject("Leg", canvas, {300, 100}, {20, 60});
    auto* partCollider = part->addComponent<BoxCollider2D>();
    auto* rule = part->addComponent<StickmanCollisionController>();
    // Only a pointer into the template is stored, so `blood` has to outlive every collision
    // reported below.
    rule->blood = blood->rectTransform();
    GameObject* rock = rectObject("Rock", canvas, {300, 200}, {20, 20});
    auto* rockCollider = rock->addComponent<BoxCollider2D>();

    // An impact of 100 is too weak for blood, 500 gives a rate scale of 1.5 and 1000 gives 2.
    struct Case {
        float speed;
        bool burst;
        float rate;
    } cases[] = {{100.0f, false, 0}, {500.0f, true, 1.5f}, {1000.0f, true, 2.0f}};
    for (const Case& c : cases) {
        ContactPoint2D cp;
        cp.point = {300, 130};
        cp.normal = {0, 1};
        cp.collider = rockCollider;
        cp.otherCollider = partCollider;
        // The motion runs along x while the normal points along y. The impact is thus the full
        // relative speed; the share along the normal would be 0 in every case.
        cp.relativeVelocity = {-c.speed, 0};
        Collision2D hit(rockCollider, nullptr, partCollider, nullptr, {-c.speed, 0}, {cp});
        EXPECT_NEAR(StickmanCollisionController::impactOf(hit), c.speed, 1e-3f);
        // No frames pass between the cases, so earlier bursts are still present and only the
        // growth in number is meaningful.
        size_t before = canvas->getComponentsInChildren<BloodController>(true).size();
        // Called directly with the hand-made contact, so the outcome depends on these numbers
        // alone and not on a physics step.
        rule->onCollisionEnter2D(hit);
        auto bursts = canvas->getComponentsInChildren<BloodController>(true);
        ASSERT_EQ(bursts.size(), before + (c.burst ? 1 : 0)) << c.speed;
        if (!c.burst) continue;
        // Relies on the newest burst being the last one found below the canvas.
        BloodController* b = bursts.back();
        EXPECT_NEAR(b->rateOverTimeScale, c.rate, 1e-5f) << c.speed;
        EXPECT_FLOAT_EQ(b->duration, 0.5f);
        EXPECT_NEAR(b->angle, 135.0f, 1e-3f) << "mean of 0 (against the motion) and 270 (against the normal)";
        Vec3 at = b->transform()->position();
        EXPECT_NEAR(at.x, 300.0f, 1e-3f);
        EXPECT_NEAR(at.y, 130.0f, 1e-3f);
    }
}

} // namespace
