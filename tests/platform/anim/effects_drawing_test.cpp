// Effects seen on screen: the software renderer draws a frame and the tests read its pixels.
#include "anim_test_support.h"

#include "platform/anim/effect_drawer.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeletal_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/anim/trail_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"

#include <array>
#include <functional>
#include <string>

using namespace engine;

namespace {

using Px = std::array<int, 4>;

// The default camera shows 720 world units high around its position: one unit is one pixel and
// world (0, 0) is the screen's centre (640, 360).
constexpr int kCx = 640, kCy = 360;

class EffectsDrawingTest : public animtest::AnimFixture {
protected:
    void SetUp() override {
        render::install(render::Backend::Software);
        AnimFixture::SetUp();
        GameObject* go = GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({0, 0, -10});
        cam = go->addComponent<Camera>();
        cam->backgroundColor = Color::black();
    }

    Camera* cam = nullptr;
    std::vector<uint8_t> px;
    int w = 0, h = 0;

    void grab() { ASSERT_TRUE(render::readPixels(px, w, h)); }
    /// Pixel of the last frame at world (x, y).
    Px at(float x, float y) const {
        int sx = kCx + static_cast<int>(x), sy = kCy + static_cast<int>(y);
        const uint8_t* p = &px[(static_cast<size_t>(h - 1 - sy) * w + sx) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static bool isBlack(const Px& p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }
};

::testing::AssertionResult near(const Px& p, int r, int g, int b) {
    if (std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << p[0] << "," << p[1] << "," << p[2] << " expected " << r << ","
                                         << g << "," << b;
}

LineRenderer* makeLine(GameObject* go, std::vector<Vec3> points, float width, Color a, Color b) {
    auto* line = go->addComponent<LineRenderer>();
    line->positions = std::move(points);
    line->startWidth = line->endWidth = width;
    line->startColor = a;
    line->endColor = b;
    return line;
}

} // namespace

TEST_F(EffectsDrawingTest, LineShowsItsColoursWidthAndSpace) {
    GameObject* worldLine = GameObject::create("Aim");
    makeLine(worldLine, {{-600, 0, 0}, {600, 0, 0}}, 20, Color(1, 0, 0), Color(0, 0, 1));
    // Local points follow their object; width multiplier scales both ends.
    GameObject* localLine = GameObject::create("Local");
    localLine->transform()->setPosition({0, 200, 0});
    LineRenderer* local = makeLine(localLine, {{-100, 0, 0}, {100, 0, 0}}, 10, Color(0, 1, 0), Color(0, 1, 0));
    local->useWorldSpace = false;
    local->widthMultiplier = 3;
    World::get().step(1 / 60.f);
    grab();

    Px mid = at(0, 0);
    EXPECT_GT(mid[0], 80);
    EXPECT_GT(mid[2], 80);
    // Colour runs from start to end along the line.
    EXPECT_TRUE(near(at(-580, 0), 250, 0, 5));
    EXPECT_TRUE(near(at(580, 0), 5, 0, 250));
    EXPECT_FALSE(isBlack(at(0, 8)));  // inside the 20-unit width
    EXPECT_TRUE(isBlack(at(0, 14)));  // outside it
    EXPECT_TRUE(isBlack(at(620, 0))); // past the end

    EXPECT_TRUE(near(at(0, 213), 0, 255, 0)); // 30 units wide around y = 200
    EXPECT_TRUE(isBlack(at(0, 218)));
}

TEST_F(EffectsDrawingTest, LoopClosesTheLineAndABentLineHasNoGapAtItsJoint) {
    GameObject* go = GameObject::create("Frame");
    LineRenderer* line = makeLine(go, {{-100, -100, 0}, {100, -100, 0}, {100, 100, 0}}, 10, Color(1, 1, 0),
                                  Color(1, 1, 0));
    World::get().step(1 / 60.f);
    grab();
    EXPECT_TRUE(near(at(103, -103), 255, 255, 0)); // outer corner of the joint is filled
    EXPECT_TRUE(isBlack(at(0, 0)));                // the closing side is not drawn yet
    line->loop = true;
    World::get().step(1 / 60.f);
    grab();
    EXPECT_TRUE(near(at(0, 0), 255, 255, 0)); // the closing diagonal crosses the centre
}

TEST_F(EffectsDrawingTest, PlayingParticleSystemShowsItsParticlesAroundTheEmitter) {
    GameObject* go = GameObject::create("Blood");
    go->transform()->setPosition({100, 50, 0});
    auto* ps = go->addComponent<ParticleSystem>();
    ps->main.startSpeed = 0;
    ps->main.startSize = 80;
    ps->main.startColor = Color(0, 1, 0);
    ps->emission.rateOverTime = 60;
    World::get().stepFrames(4);
    ASSERT_GT(ps->particleCount(), 0);
    grab();
    EXPECT_TRUE(near(at(100, 50), 0, 255, 0));
    EXPECT_TRUE(near(at(100, 50 + 35), 0, 255, 0)); // radius 40
    EXPECT_TRUE(isBlack(at(100, 50 + 45)));
    EXPECT_TRUE(isBlack(at(0, 0)));

    ps->stop(true, true);
    World::get().step(1 / 60.f);
    grab();
    EXPECT_TRUE(isBlack(at(100, 50)));
}

// A run that builds frames only for the pictures it asks for (headless) still shows its effects
// in a picture taken between frames.
TEST_F(EffectsDrawingTest, APictureTakenBetweenUndrawnFramesShowsTheEffects) {
    render::setDrawEveryFrame(false);
    GameObject* go = GameObject::create("Blood");
    go->transform()->setPosition({-100, 50, 0});
    auto* ps = go->addComponent<ParticleSystem>();
    ps->main.startSpeed = 0;
    ps->main.startSize = 80;
    ps->main.startColor = Color(0, 1, 0);
    ps->emission.rateOverTime = 60;
    World::get().stepFrames(4);
    ASSERT_GT(ps->particleCount(), 0);
    grab();
    EXPECT_TRUE(near(at(-100, 50), 0, 255, 0));
    render::setDrawEveryFrame(true);
}

TEST_F(EffectsDrawingTest, MovingTrailLeavesATaperingStripBehindIt) {
    GameObject* go = GameObject::create("Arrow");
    go->transform()->setPosition({-300, 0, 0});
    auto* trail = go->addComponent<TrailRenderer>();
    trail->time = 2;
    trail->startWidth = 60;
    trail->endWidth = 0;
    trail->minVertexDistance = 0.1f;
    trail->startColor = trail->endColor = Color(1, 1, 0);
    for (int i = 0; i < 60; ++i) {
        go->transform()->setPosition({-300.0f + 10.0f * i, 0, 0});
        World::get().step(1 / 60.f);
    }
    grab();
    // About one second old at the tail (half of `time`): half the width there, full at the head.
    EXPECT_TRUE(near(at(-200, 0), 255, 255, 0));
    EXPECT_TRUE(near(at(270, 24), 255, 255, 0));
    EXPECT_TRUE(isBlack(at(-280, 24)));
    EXPECT_TRUE(near(at(-280, 8), 255, 255, 0));
    EXPECT_TRUE(isBlack(at(400, 0))); // ahead of the object

    trail->clear();
    trail->emitting = false;
    World::get().step(1 / 60.f);
    grab();
    EXPECT_TRUE(isBlack(at(0, 0)));
}

TEST_F(EffectsDrawingTest, FigureShowsABoxWithTheAnimationsProgress) {
    auto data = SkeletonData::fromJson("Hero", nlohmann::json::parse(R"({"animations": {"idle": {"duration": 1.0}}})"));
    GameObject* go = GameObject::create("Hero");
    auto* skel = go->addComponent<SkeletalAnimation>();
    skel->skeletonData = data.get();
    ASSERT_TRUE(skel->setAnimation(0, "idle", true));
    World::get().stepSeconds(0.25f);
    grab();
    // A box of 100 units around the object; its bottom tenth fills from the left with progress.
    const float half = EffectDrawer::kFigureBoxSize * 0.5f;
    EXPECT_FALSE(isBlack(at(0, 0)));
    EXPECT_TRUE(isBlack(at(0, half + 5)));
    Px bar = at(-half + 10, -half + 4), empty = at(half - 10, -half + 4);
    EXPECT_GT(bar[1], 200);
    EXPECT_LT(empty[1], 100);
    EXPECT_FALSE(isBlack(empty));
}

TEST_F(EffectsDrawingTest, FigureOnAnOverlayCanvasCoversItsRectOnScreen) {
    GameObject* canvas = GameObject::create("Canvas", true);
    canvas->addComponent<Canvas>();
    GameObject* go = GameObject::create("Preview", canvas, true);
    RectTransform* rt = go->rectTransform();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({100, 100});
    rt->setSizeDelta({200, 100});
    go->addComponent<SkeletalAnimation>();
    World::get().step(1 / 60.f);
    grab();
    // Screen pixels: inside the rect (100..300, 100..200) and just outside it.
    EXPECT_FALSE(isBlack(at(150 - kCx, 150 - kCy)));
    EXPECT_FALSE(isBlack(at(290 - kCx, 190 - kCy)));
    EXPECT_TRUE(isBlack(at(310 - kCx, 150 - kCy)));
    EXPECT_TRUE(isBlack(at(150 - kCx, 210 - kCy)));
}

// A burst inside a canvas, between an opaque backdrop (drawn before it) and an interface panel
// (drawn after it), in each canvas mode: the burst shows over the backdrop, where the canvas
// shows its own elements, and under the panel.
TEST_F(EffectsDrawingTest, EffectsInsideACanvasLieBetweenTheElementsAroundThemInEveryMode) {
    auto box = [](GameObject* parent, const char* name, Vec2 ll, Vec2 size, Color c) {
        GameObject* go = GameObject::create(name, parent, true);
        RectTransform* rt = go->rectTransform();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition(ll);
        rt->setSizeDelta(size);
        if (c.a > 0) go->addComponent<Image>()->color = c;
        return go;
    };
    for (Canvas::RenderMode mode : {Canvas::RenderMode::ScreenSpaceOverlay, Canvas::RenderMode::ScreenSpaceCamera,
                                    Canvas::RenderMode::WorldSpace}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        GameObject* root = GameObject::create("Canvas", true);
        auto* canvas = root->addComponent<Canvas>();
        canvas->renderMode = mode;
        canvas->worldCamera = cam;
        if (mode == Canvas::RenderMode::WorldSpace) {
            root->rectTransform()->setSizeDelta({1280, 720});
            root->transform()->setPosition({0, 0, 0});
        } else {
            root->addComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        }
        box(root, "Sky", {0, 0}, {1280, 720}, Color(0, 0, 1));
        GameObject* field = box(root, "Field", {0, 0}, {1280, 720}, Color(0, 0, 0, 0));
        GameObject* burst = box(field, "Burst", {400, 300}, {0, 0}, Color(0, 0, 0, 0));
        box(root, "Panel", {400, 200}, {200, 80}, Color(1, 1, 1)); // covers the burst's lower part
        auto* ps = burst->addComponent<ParticleSystem>();
        ps->main.startSpeed = 0;
        ps->main.startSize = 80;
        ps->main.startColor = Color(0, 1, 0);
        ps->emission.rateOverTime = 60;
        World::get().stepFrames(4);
        ASSERT_GT(ps->particleCount(), 0);
        grab();
        Vec2 c = canvas->worldToScreen(burst->transform()->position());
        auto screen = [&](Vec2 s) { return at(s.x - kCx, s.y - kCy); };
        EXPECT_NEAR(c.x, 400, 2);
        EXPECT_NEAR(c.y, 300, 2);
        EXPECT_TRUE(near(screen(c), 0, 255, 0)) << "the burst is hidden by the backdrop";
        EXPECT_TRUE(near(screen(c + Vec2(0, 30)), 0, 255, 0));
        EXPECT_TRUE(near(screen(c + Vec2(0, -30)), 255, 255, 255)) << "the panel after the burst covers it";
        EXPECT_TRUE(near(screen(c + Vec2(0, 60)), 0, 0, 255));
        // Nothing of the burst where a camera would put the canvas's world point.
        Vec3 viaCamera = cam->worldToScreenPoint(burst->transform()->position());
        if (glm::length(Vec2(viaCamera) - c) > 100 && viaCamera.x > 0 && viaCamera.x < 1280 && viaCamera.y > 0 &&
            viaCamera.y < 720) {
            EXPECT_FALSE(near(screen(Vec2(viaCamera)), 0, 255, 0));
        }
        destroy(root);
        World::get().step(1 / 60.f);
    }
}

// Every effect, built to cover the screen's centre, then switched off in one of the ways that
// must keep it off the screen; the "none" rows check that each is drawn at all.
TEST_F(EffectsDrawingTest, NothingIsDrawnForSwitchedOffEffectsOrCulledLayers) {
    enum class Off { None, Disabled, Inactive, CulledLayer };
    struct Kind {
        std::string name;
        std::function<Component*(GameObject*)> make;
        bool moves = false;
    };
    auto data = SkeletonData::fromJson("Hero", nlohmann::json::parse(R"({"animations": {"idle": {"duration": 1.0}}})"));
    const std::vector<Kind> kinds = {
        {"line",
         [](GameObject* go) {
             return makeLine(go, {{-100, 0, 0}, {100, 0, 0}}, 40, Color(1, 0, 0), Color(1, 0, 0));
         }},
        {"particles",
         [](GameObject* go) {
             auto* ps = go->addComponent<ParticleSystem>();
             ps->main.startSpeed = 0;
             ps->main.startSize = 80;
             ps->main.startColor = Color(1, 0, 0);
             ps->emission.rateOverTime = 60;
             return ps;
         }},
        {"trail",
         [](GameObject* go) {
             auto* t = go->addComponent<TrailRenderer>();
             t->startWidth = t->endWidth = 40;
             t->startColor = t->endColor = Color(1, 0, 0);
             return t;
         },
         true},
        {"figure",
         [&](GameObject* go) {
             auto* s = go->addComponent<SkeletalAnimation>();
             s->skeletonData = data.get();
             s->startingAnimation = "idle";
             return s;
         }},
    };
    for (const Kind& kind : kinds) {
        for (Off off : {Off::None, Off::Disabled, Off::Inactive, Off::CulledLayer}) {
            SCOPED_TRACE(kind.name + " case " + std::to_string(static_cast<int>(off)));
            cam->cullingMask = 0xFFFFFFFFu;
            GameObject* go = GameObject::create("Effect");
            if (kind.moves) go->transform()->setPosition({-100, 0, 0});
            Component* c = kind.make(go);
            World::get().step(1 / 60.f);
            if (off == Off::Disabled) c->setEnabled(false);
            if (off == Off::Inactive) go->setActive(false);
            if (off == Off::CulledLayer) {
                go->setLayer(5);
                cam->cullingMask = ~(1u << 5);
            }
            for (int i = 1; i <= 20; ++i) {
                if (kind.moves) go->transform()->setPosition({-100.0f + 10.0f * i, 0, 0});
                World::get().step(1 / 60.f);
            }
            grab();
            EXPECT_EQ(isBlack(at(0, 0)), off != Off::None);
            destroy(go);
            World::get().step(1 / 60.f);
        }
    }
}

// A two-bone arm: an upper part along +x from the origin and a lower part hanging from its end,
// each drawn as a 10-unit-thick bar; the "bend" animation turns the elbow a quarter turn over
// one second, and the "lift" animation (on track 1) turns the shoulder.
constexpr const char* kArm = R"({
  "bones": [{"name": "upper"}, {"name": "lower", "parent": "upper", "x": 100}],
  "slots": [{"bone": "upper", "width": 100, "height": 10, "pivot": [0, 0.5], "color": [1, 0, 0, 1]},
            {"bone": "lower", "width": 60, "height": 10, "pivot": [0, 0.5], "color": [0, 0, 1, 1]}],
  "animations": {"bend": {"duration": 1.0, "rotations": {"lower": [[0, 0], [1, 90]]}},
                 "lift": {"duration": 1.0, "rotations": {"upper": [[0, 90], [1, 90]]}}}})";

TEST_F(EffectsDrawingTest, FigureWithSlotsIsDrawnPosedByItsTracks) {
    auto data = SkeletonData::fromJson("Arm", nlohmann::json::parse(kArm));
    GameObject* go = GameObject::create("Arm");
    auto* skel = go->addComponent<SkeletalAnimation>();
    skel->skeletonData = data.get();

    // No entry: the rest pose, both parts along +x.
    World::get().step(1 / 60.f);
    grab();
    EXPECT_TRUE(near(at(50, 0), 255, 0, 0));
    EXPECT_TRUE(near(at(140, 0), 0, 0, 255));
    EXPECT_TRUE(isBlack(at(0, 40)));

    // Halfway through the bend the elbow stands at 45 degrees; at the end, straight up.
    ASSERT_TRUE(skel->setAnimation(0, "bend", false));
    World::get().stepSeconds(0.5f);
    grab();
    EXPECT_TRUE(near(at(100 + 28, 28), 0, 0, 255));
    EXPECT_TRUE(isBlack(at(140, 0)));
    World::get().stepSeconds(0.6f);
    grab();
    EXPECT_TRUE(near(at(100, 40), 0, 0, 255)) << "a finished entry holds its last pose";

    // A later track's keys win for the bones it keys; the rest follow their parents.
    ASSERT_TRUE(skel->setAnimation(1, "lift", true));
    World::get().step(1 / 60.f);
    grab();
    EXPECT_TRUE(near(at(0, 50), 255, 0, 0));
    EXPECT_TRUE(near(at(-40, 100), 0, 0, 255)) << "the bent elbow turns with the lifted shoulder";
    EXPECT_TRUE(isBlack(at(50, 0)));
}

TEST_F(EffectsDrawingTest, FigureInsideAMaskedViewIsCutAtTheMasksEdge) {
    GameObject* canvas = GameObject::create("Canvas", true);
    canvas->addComponent<Canvas>();
    GameObject* view = GameObject::create("View", canvas, true);
    RectTransform* vr = view->rectTransform();
    vr->setAnchorMin({0, 0});
    vr->setAnchorMax({0, 0});
    vr->setPivot({0, 0});
    vr->setAnchoredPosition({100, 100});
    vr->setSizeDelta({120, 100});
    view->addComponent<RectMask2D>();
    auto data = SkeletonData::fromJson("Arm", nlohmann::json::parse(kArm));
    GameObject* go = GameObject::create("Arm", view, true);
    go->rectTransform()->setAnchorMin({0, 0.5f});
    go->rectTransform()->setAnchorMax({0, 0.5f});
    go->addComponent<SkeletalAnimation>()->skeletonData = data.get();
    World::get().step(1 / 60.f);
    grab();
    // Screen pixels: the arm runs from x 100 to 260 at y 150; the view ends at x 220.
    EXPECT_TRUE(near(at(150 - kCx, 150 - kCy), 255, 0, 0));
    EXPECT_TRUE(near(at(210 - kCx, 150 - kCy), 0, 0, 255));
    EXPECT_TRUE(isBlack(at(240 - kCx, 150 - kCy)));
}

TEST(SkeletonDataTest, BadBonesSlotsAndKeysAreLoggedAndSkipped) {
    LogCapture log;
    auto data = SkeletonData::fromJson("Broken", nlohmann::json::parse(R"({
      "bones": [{"name": "a"}, {"name": "b", "parent": "nowhere"}, {"x": 3}, {"name": "c", "parent": "a", "x": "far"}],
      "slots": [{"bone": "b"}, {"bone": "a", "color": [1, 0]}, {"bone": "a", "width": 4, "height": 4}],
      "animations": {"idle": {"duration": 1, "rotations": {"a": [[0, 0], [1]], "zzz": [[0, 1]]}},
                     "wave": {"duration": 1, "rotations": {"a": [[1, 30], [0, 10]]}}}})"));
    ASSERT_EQ(data->bones.size(), 1u);
    EXPECT_EQ(data->slots.size(), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 7);
    ASSERT_TRUE(data->findAnimation("idle"));
    EXPECT_TRUE(data->findAnimation("idle")->rotations.empty());
    // Keys are sorted by time, held before the first and after the last, eased between.
    const SkeletonData::AnimationData* wave = data->findAnimation("wave");
    ASSERT_TRUE(wave);
    EXPECT_FLOAT_EQ(data->boneRotation(0, wave, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(data->boneRotation(0, wave, 0.25f), 15.0f);
    EXPECT_FLOAT_EQ(data->boneRotation(0, wave, 5.0f), 30.0f);
}
