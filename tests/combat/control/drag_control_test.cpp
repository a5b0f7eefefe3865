// The player's drag control: pulls turned into force and angle for both facings, the faults of
// degenerate ranges and missing guide data, the guide's snapping, and the dotted preview against
// the path a real projectile flies.
#include "duel_fixture.h"

#include "foundation/layout/rect_transform_resize_by_ads.h"
#include "foundation/utilities/universal_func.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

struct Shot {
    int count = 0;
    float force = 0;
    float angle = 0;
};

class DragControl : public duel::DuelTest {
protected:
    /// A control below the canvas for the fighter of `updater`, with its three drawn children.
    DragConsoleController* control(StickmanUpdater* updater, GameObject* parent = nullptr) {
        GameObject* go = GameObject::create("DragConsole", parent ? parent : canvas, true);
        go->rectTransform()->setSizeDelta({1280, 720});
        for (const char* name : {"Pointer-Start", "Pointer-End", "Line"}) GameObject::create(name, go, true);
        auto* c = go->addComponent<DragConsoleController>();
        c->stickman = updater;
        c->onShootable.add([this](float force, float angle, Vec3) {
            ++shot.count;
            shot.force = force;
            shot.angle = angle;
        });
        return c;
    }

    /// A pull whose reversed vector points at `degrees` with length `length`, start to release.
    void pull(DragConsoleController* c, float degrees, float length) {
        Vec2 v = length * Vec2(std::cos(degrees * math::Deg2Rad), std::sin(degrees * math::Deg2Rad));
        c->startDrag(Vec2{0, 0});
        ASSERT_TRUE(c->inDrag) << "the fighter was not ready to shoot";
        c->Dragging(-v);
        c->stopDrag(-v);
    }

    Shot shot;
};

TEST_F(DragControl, PullsGiveTheForceAndAngleOfEitherFacing) {
    struct Case {
        const char* name;
        bool right;
        float degrees, length;
        float force, angle;
    } cases[] = {
        {"right 30 deg", true, 30, 25, 600, 30},
        {"right 80 deg clamps to the top", true, 80, 30, 600, 49.9f},
        {"right straight back clamps to the bottom", true, 180, 22.5f, 400, -50.1f},
        {"right exactly the minimum", true, 0, 20, 200, 0},
        {"right just too short cancels", true, 10, 19.9f, -1, 10},
        {"left 150 deg", false, 150, 25, 600, 150},
        {"left pulled up past the range", false, 100, 25, 600, 130.1f},
        {"left pulled forwards", false, 0, 25, 600, 230.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fighter alone, so that its projectile finds nobody to hit.
        World::get().reset();
        canvas = testsupport::makeReferenceCanvas();
        StickmanUpdater* fighter = spawn("StickmanArcher_M", {640, 200}, c.right, c.right);
        DragConsoleController* ctl = control(fighter);
        step(2);
        shot = {};
        pull(ctl, c.degrees, c.length);
        ASSERT_EQ(shot.count, 1);
        EXPECT_NEAR(shot.force, c.force, 1e-3f);
        EXPECT_NEAR(shot.angle, c.angle, 1e-3f);
        step(30);
    }
}

TEST_F(DragControl, EqualDistancesOrAnglesDoNotDivideByZero) {
    StickmanUpdater* right = spawn("StickmanArcher_M", {300, 200}, true, true);
    DragConsoleController* c = control(right);
    c->minimumDragDistance = c->maximumDragDistance = 20;
    c->minimumAngle = c->maximumAngle = 10;
    step(2);
    pull(c, 45, 25);
    EXPECT_FLOAT_EQ(shot.force, 600);
    EXPECT_FLOAT_EQ(shot.angle, 10);
    Vec2 below = c->getValueNormal({19, 0});
    EXPECT_EQ(below.x, 0.0f);
    EXPECT_TRUE(std::isfinite(below.y));
    Vec2 mirrored = c->getInverseValue({-30, 5});
    EXPECT_EQ(mirrored.x, 1.0f);
    EXPECT_TRUE(std::isfinite(mirrored.y));
}

TEST_F(DragControl, GuideWithoutAdsPanelOrVectorsKeepsWorking) {
    StickmanUpdater* right = spawn("StickmanArcher_M", {300, 200}, true, true);
    DragConsoleController* c = control(right);
    c->showGuide = true;
    c->guideVector = {18, 12};
    step(2);
    LogCapture log;
    EXPECT_FLOAT_EQ(c->getScreenRatio(), 1.0f);
    c->updateGuideVector(); // no vectors: the current one stays
    EXPECT_EQ(c->guideVector, (Vec2{18, 12}));
    c->initGuideVectors = {{1.0f, {10, 10}}, {16.0f / 9.0f, {20, 5}}, {1.5f, {7, 7}}};
    c->updateGuideVector();
    EXPECT_EQ(c->guideVector, (Vec2{10, 10})) << "the ratio of a control below no panel is 1";
    pull(c, 20, 24);
    EXPECT_EQ(shot.count, 1);
}

TEST_F(DragControl, GuideVectorOfTheScreenShapeAndSnappedPull) {
    GameObject* panel = GameObject::create("Panel", canvas, true);
    panel->rectTransform()->setSizeDelta({1280, 720});
    panel->addComponent<RectTransformResizeByAds>();
    StickmanUpdater* right = spawn("StickmanArcher_M", {300, 200}, true, true);
    DragConsoleController* c = control(right, panel);
    c->showGuide = true;
    c->guideMagnitudeRange = 2;
    c->guideAngleRange = 5;
    c->initGuideVectors = {{1.0f, {10, 10}}, {16.0f / 9.0f, {20, 8}}, {1.5f, {7, 7}}};
    std::vector<bool> perfect;
    c->onPerfectGuideShot.add([&](bool p) { perfect.push_back(p); });
    step(2);
    c->updateGuideVector();
    EXPECT_EQ(c->guideVector, (Vec2{20, 8}));
    // Within both tolerances the pull becomes the guide vector itself.
    Vec2 near = Vec2{20, 8} * 1.05f;
    Vec2 rotated = {near.x * std::cos(0.03f) - near.y * std::sin(0.03f),
                    near.x * std::sin(0.03f) + near.y * std::cos(0.03f)};
    EXPECT_EQ(c->dragVectorToGuideVector(rotated), (Vec2{20, 8}));
    // Far off in angle it stays, clamped to the full-power length.
    Vec2 off = c->dragVectorToGuideVector({0, 60});
    EXPECT_NEAR(glm::length(off), 25.0f, 1e-4f);
    c->startDrag(Vec2{0, 0});
    c->Dragging(-rotated);
    c->stopDrag(-rotated);
    ASSERT_EQ(perfect.size(), 1u);
    EXPECT_TRUE(perfect[0]);
}

// The dots lie where a projectile launched at the previewed speed really is at each dot's time.
// Box2D integrates semi-implicitly, so the flown height runs below the exact parabola by
// ½·|g|·dt·t; the dots use the exact one.
TEST_F(DragControl, PreviewDotsLieOnTheFlownPath) {
    // The bare fighter, which carries no authored preview: this test makes its own.
    StickmanUpdater* right = spawn("StickmanArcher", {300, 200}, true, true);
    StickmanArcherController* body = right->stickman->archer();
    ASSERT_NE(body, nullptr);
    // The body's preview, with an inactive dot template below it.
    GameObject* guideGo = GameObject::create("Guide", body->gameObject(), true);
    guideGo->transform()->setLocalPosition({20, 90, 0});
    GameObject* dot = GameObject::create("Dot", guideGo, true);
    dot->addComponent<SpriteRenderer>();
    dot->setActive(false);
    auto* guide = guideGo->addComponent<BowGuideController>();
    guide->dotPrefab = dot->transform();
    guide->numberOfDot = 6;
    guide->previewTime = 0.5f;
    guide->colorCurve = AnimationCurve::linear(0, 1, 1, 0);
    guideGo->setActive(false);

    DragConsoleController* c = control(right);
    c->showGuide = true;
    c->guideVector = {15, 15};
    c->guideMagnitudeRange = 1;
    c->guideAngleRange = 1;
    step(2);
    ASSERT_EQ(body->guide(), guide);

    Vec2 v{22, 9}; // not the guide vector: the preview is white
    c->startDrag(Vec2{0, 0});
    c->Dragging(-v);
    step(1); // the body's preview is drawn at the end of the frame
    ASSERT_TRUE(guideGo->activeInHierarchy());
    ASSERT_EQ(guide->_dots.size(), 6u);
    ASSERT_TRUE(c->guideView);
    EXPECT_TRUE(c->guideView->gameObject()->activeSelf()) << "the guide shot is shown once per pull";
    SpriteRenderer* lastDot = guide->_dots.back()->getComponent<SpriteRenderer>();
    EXPECT_EQ(lastDot->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(guide->_dots.front()->getComponent<SpriteRenderer>()->color, (Color{1, 1, 1, 1}));

    Vec2 power = c->getValue(v);
    float speed = c->minForce + c->maxForce * power.x;
    Vec3 origin = guideGo->transform()->position();
    std::vector<Vec2> dots;
    for (const auto& d : guide->_dots) dots.emplace_back(d->position());
    EXPECT_NEAR(dots[0].x, origin.x, 1e-3f);
    EXPECT_NEAR(dots[0].y, origin.y, 1e-3f);
    c->stopDrag(-v);
    EXPECT_FALSE(guideGo->activeSelf()) << "the release hides the body's preview";
    EXPECT_FALSE(c->guideView->gameObject()->activeSelf());
    right->gameObject()->setActive(false); // nothing to bump into

    // A real projectile from the preview's origin along the pull.
    Ref<GameObject> tmpl = Resources::load<GameObject>("Projectiles/Arrow");
    ASSERT_TRUE(tmpl);
    GameObject* go = instantiate(tmpl.get(), canvas, false);
    auto* arrow = go->getComponent<ArrowController>();
    go->transform()->setRotation(math::rotationZ(UniversalFunc::vector2ToAngle(v)));
    auto centre = [&] {
        RectTransform* rt = arrow->rectTransform();
        return Vec2(rt->transformPoint(Vec3(rt->rect().center(), 0)));
    };
    go->transform()->translate(Vec3(Vec2(origin) - centre(), 0));
    ASSERT_FLOAT_EQ(arrow->realGravityScale(), 1.0f);
    arrow->shot(speed);
    const float dt = Time::fixedDeltaTime();
    const float g = std::fabs(Physics2D::gravity().y);
    const int stepsPerDot = static_cast<int>(std::lround(guide->previewTime / 5 / dt));
    for (size_t i = 1; i < dots.size(); ++i) {
        step(stepsPerDot, dt);
        float t = static_cast<float>(i) * stepsPerDot * dt;
        Vec2 flown = centre();
        EXPECT_NEAR(flown.x, dots[i].x, 0.05f) << "dot " << i;
        EXPECT_NEAR(flown.y, dots[i].y - 0.5f * g * dt * t, 0.3f) << "dot " << i;
    }
}

TEST_F(DragControl, ASecondFingerOnTheSameControlLeavesThePullToTheFirst) {
    StickmanUpdater* right = spawn("StickmanArcher_M", {300, 200}, true, true);
    DragConsoleController* c = control(right);
    step(2);
    // The pointer events as the interface sends them: a press and a release per finger.
    Input::simulateTouchDown(0, {640, 360});
    step(1);
    c->startDrag();
    ASSERT_TRUE(c->inDrag);
    EXPECT_EQ(c->fingerID, 0);
    Input::simulateTouchDown(1, {900, 500});
    step(1);
    c->startDrag();
    EXPECT_EQ(c->fingerID, 0) << "the second press does not take the pull over";
    Input::simulateTouchMove(0, {540, 260});
    Input::simulateTouchUp(1);
    step(1);
    c->Dragging();
    c->stopDrag();
    EXPECT_TRUE(c->inDrag) << "the other finger's release ends nothing";
    EXPECT_EQ(shot.count, 0);
    Input::simulateTouchUp(0);
    step(1);
    c->stopDrag();
    EXPECT_FALSE(c->inDrag);
    ASSERT_EQ(shot.count, 1);
    EXPECT_NEAR(shot.angle, 45.0f, 0.5f) << "the pull of the first finger from its own press";
    EXPECT_GT(shot.force, c->minForce);
}

TEST_F(DragControl, ControlGoesWithItsFightersDeath) {
    StickmanUpdater* right = spawn("StickmanArcher_M", {300, 200}, true, true);
    DragConsoleController* c = control(right);
    int died = 0;
    StickmanArcherCharacter* reported = nullptr;
    c->onDie.add([&] { ++died; });
    c->dieEvent.add([&](StickmanArcherCharacter* who) { reported = who; });
    Ref<GameObject> go = c->gameObject();
    step(2);
    kill(right->stickman.get());
    step(1);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(reported, right->stickman.get());
    EXPECT_FALSE(go);
}

} // namespace
