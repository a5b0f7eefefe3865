// The whole projectile in a headless duel scene: the authored arrow, launched with the solved
// speed at a static box, flies its arc, sticks at its piercing depth, rides on the box, reports
// one hit, and a screenshot shows it stuck there.
#include "projectile_fixture.h"

#include "platform/render/render_module.h"

#include <array>
#include <filesystem>
#include <unistd.h>

using namespace engine;
using projectiletest::HitLog;
using projectiletest::ProjectileTest;

namespace {

constexpr Color kBoxColor{0.2f, 0.3f, 0.6f, 1.0f};

class ArrowScene : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        cam->addComponent<Camera>()->backgroundColor = Color::black();
        shotDir = std::filesystem::temp_directory_path() / ("vc-arrow-scene-" + std::to_string(getpid()));
        std::filesystem::create_directories(shotDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(shotDir);
        ProjectileTest::TearDown();
    }
    std::filesystem::path shotDir;

    std::vector<uint8_t> px;
    int w = 0, h = 0;
    /// Pixel at screen (x, y), y up from the bottom.
    std::array<int, 3> at(int x, int y) const {
        const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    /// Some pixel within one of (x, y) has the colour (the stroke of a thin, turned rectangle
    /// may fall either side of a pixel centre).
    bool near(Vec2 point, Color c) const {
        std::array<int, 3> want{int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
        int cx = int(std::floor(point.x)), cy = int(std::floor(point.y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                auto got = at(cx + dx, cy + dy);
                bool same = true;
                for (int i = 0; i < 3; ++i) same = same && std::abs(got[i] - want[i]) <= 2;
                if (same) return true;
            }
        return false;
    }
};

Color hex(const char* text) {
    unsigned v = std::stoul(text, nullptr, 16);
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
}

} // namespace

TEST_F(ArrowScene, ArrowShotAtABoxSticksInItAndIsSeenThere) {
    const float faceX = 800; // the box's left face
    GameObject* target = box("Box", {860, 380}, {120, 300}, nullptr, false, kBoxColor);
    ArrowController* arrow = spawnArrow({300, 250}, 40);
    ASSERT_NE(arrow, nullptr);
    HitLog hits;
    hits.listen(arrow);

    // Aim the centre of mass at the middle of the face.
    Vec2 aim{faceX, 300};
    float speed = arrow->angleToSpeedToDestination(40, {aim.x, aim.y, 0});
    ASSERT_TRUE(std::isfinite(speed));
    ASSERT_LT(speed, arrow->maxForce);
    Vec2 c0 = centreOf(arrow);
    arrow->shot(speed);
    Vec2 v0 = arrow->rigidBody()->velocity();

    // Every step before the hit the centre of mass is on the integrator's arc.
    const float dt = Time::fixedDeltaTime();
    const float g = std::fabs(Physics2D::gravity().y);
    int steps = 0;
    float worstOffArc = 0;
    while (hits.count == 0 && steps < 200) {
        frames(1, dt);
        ++steps;
        if (hits.count) break;
        float t = steps * dt;
        Vec2 expected{c0.x + v0.x * t, c0.y + v0.y * t - 0.5f * g * t * t - 0.5f * g * dt * t};
        worstOffArc = std::max(worstOffArc, glm::length(centreOf(arrow) - expected));
    }
    ASSERT_EQ(hits.count, 1) << "no hit after " << steps << " steps";
    EXPECT_LT(worstOffArc, 0.05f);
    EXPECT_FLOAT_EQ(hits.damage, 40); // the authored arrow's damage
    EXPECT_EQ(hits.arrow, arrow);
    EXPECT_EQ(hits.collider.get(), target->getComponent<Collider2D>());

    // Stuck: child of the box, layer 13, no longer simulated, no joint left, the plain sound.
    EXPECT_EQ(arrow->status, ArrowController::ArrowStatus::fixedjoint);
    EXPECT_EQ(arrow->gameObject()->parent(), target);
    EXPECT_EQ(arrow->gameObject()->layer(), 13);
    EXPECT_FALSE(arrow->rigidBody()->simulated());
    EXPECT_EQ(playedCount("arrowConnect"), 1);
    EXPECT_EQ(playedCount("shoot"), 1);

    // Depth: the tip lies piercing × S × length past the face along the arrow's axis, where S
    // comes from the impact the hit reported and the axis the arrow was restored to.
    Vec3 tip = arrow->transform()->position();
    Vec2 axis = Vec2(arrow->transform()->rotation() * Vec3(1, 0, 0));
    Vec2 impact = glm::normalize(hits.relativeVelocity);
    float offAxis = std::acos(std::min(1.0f, std::fabs(glm::dot(impact, axis)))) * math::Rad2Deg;
    float strength = std::pow(std::min(800.0f, glm::length(hits.relativeVelocity)) / 800.0f, 0.95f);
    float s = strength * std::pow((90 - offAxis) / 90, 4.0f);
    EXPECT_GT(s, 0.5f);
    float depth = 0.3f * s * 60;
    Vec2 entry = Vec2(tip) - axis * depth;
    EXPECT_NEAR(entry.x, faceX, 0.5f);
    // The centre of mass was aimed at the face; the tip that leads it along the arc meets the
    // face at the aimed height, less the integrator's drop (within the nose's lag and the bend
    // of the arc over the half length between tip and centre).
    float timeToFace = (faceX - c0.x) / v0.x;
    EXPECT_NEAR(entry.y, aim.y - 0.5f * g * dt * timeToFace, 3.0f);
    EXPECT_LT(offAxis, 8.0f); // it came in nose first

    // It stays where it stuck, riding on the box, and the quiver ends at rest.
    Vec3 local = arrow->transform()->localPosition();
    frames(40);
    EXPECT_TRUE(arrow->isAlive());
    EXPECT_EQ(hits.count, 1);
    EXPECT_NEAR(glm::length(arrow->transform()->localPosition() - local), 0, 1e-3f);
    target->transform()->setPosition({900, 380, 0});
    frames(1);
    EXPECT_NEAR(arrow->transform()->position().x, tip.x + 40, 1e-2f);
    target->transform()->setPosition({860, 380, 0});
    frames(1);

    // The screenshot: the box, the shaft and fletching outside it, the head drawn over it.
    auto file = shotDir / "arrow_stuck.png";
    ASSERT_TRUE(render::saveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    ASSERT_TRUE(render::readPixels(px, w, h));
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    Vec2 tip2(tip);
    EXPECT_TRUE(near({860, 500}, kBoxColor));
    EXPECT_TRUE(near(tip2 - axis * 4.0f, hex("8C8C8C"))) << "head";
    EXPECT_TRUE(near(tip2 - axis * 30.0f, hex("F2F2F2"))) << "shaft";
    EXPECT_TRUE(near(tip2 - axis * 55.0f, hex("D03030"))) << "fletching";
    EXPECT_TRUE(near(tip2 - axis * 80.0f, Color::black())) << "nothing behind the arrow";
    EXPECT_LT(tip2.x - axis.x * 30.0f, faceX) << "the shaft sample lies outside the box";

    // The authored delay restarted at the hit: five seconds later the arrow is gone.
    Ref<GameObject> arrowObject = arrow->gameObject();
    World::get().stepSeconds(5.1f);
    EXPECT_FALSE(arrowObject);
    EXPECT_TRUE(target->isAlive());
}
