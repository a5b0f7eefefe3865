// The whole roster played headless: every weapon's fighter and every character (worn by a
// fighter of another weapon) is placed by a spawn point, aims, throws or shoots once and shows
// its projectile in flight, with nothing logged as a warning or an error. One screenshot per
// fighter; consecutive ones differ where the fighter stands, so no two look alike.
#include "app/startup.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/playing_scene_controller.h"
#include "platform/assets/layers.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "support/play_test.h"
#include "wallet/shop_armor_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

using namespace engine;

const char* const kWeapons[] = {"StickmanArcher", "StickmanAxe",     "StickmanKnife",     "StickmanTenis",
                                "StickmanSpear",  "StickmanGrenade", "StickmanMagicCard", "StickmanBrick",
                                "StickmanBottle", "StickmanShovel"};
const float kBonus[] = {0, 10, 12, 15, 20, 30, 40, 50, 60, 70, 80};

// Where the fighter stands, in screen pixels (the canvas is at the reference size).
constexpr float kSpawnX = 360, kGround = 140;
// The part of the picture the fighter, its weapon and the projectile's first metres take.
constexpr int kAreaX0 = 250, kAreaX1 = 560, kAreaY0 = 120, kAreaY1 = 430;

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;

    /// Pixels of the fighter's area (y up) whose colour differs by more than a little.
    int differences(const Picture& o) const {
        int n = 0;
        for (int y = kAreaY0; y < kAreaY1; ++y)
            for (int x = kAreaX0; x < kAreaX1; ++x) {
                size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
                int d = std::abs(rgba[i] - o.rgba[i]) + std::abs(rgba[i + 1] - o.rgba[i + 1]) +
                        std::abs(rgba[i + 2] - o.rgba[i + 2]);
                n += d > 40;
            }
        return n;
    }
};

class RosterPlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Resources::setStrict(true);
    }

    /// A fresh field: camera, canvas, sky, ground; returns the canvas.
    static GameObject* field() {
        World::get().reset();
        render::setDrawEveryFrame(false);
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        cam->addComponent<Camera>()->backgroundColor = Color{0.62f, 0.83f, 0.91f, 1};
        GameObject* canvas = GameObject::create("Canvas", true);
        canvas->addComponent<Canvas>();
        canvas->addComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        GameObject* ground = GameObject::create("Ground", canvas, true);
        ground->setLayer(Layers::nameToLayer("PhysicsWorld"));
        RectTransform* g = ground->rectTransform();
        g->setAnchorMin({0, 0});
        g->setAnchorMax({1, 0});
        g->setPivot({0.5f, 0});
        g->setSizeDelta({0, kGround});
        ground->addComponent<Image>()->color = Color{0.37f, 0.55f, 0.29f, 1};
        ground->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
        auto* box = ground->addComponent<BoxCollider2D>();
        box->setSize({4000, kGround});
        box->setOffset({0, kGround / 2});
        return canvas;
    }

    /// A spawn point set up with `configure` while inactive, then switched on.
    static StickmanUpdater* spawn(GameObject* canvas, const std::function<void(StickmanUpdater&)>& configure) {
        GameObject* go = GameObject::create("Spawn", canvas, true);
        RectTransform* r = go->rectTransform();
        r->setAnchorMin({0, 0});
        r->setAnchorMax({0, 0});
        r->setAnchoredPosition({kSpawnX, kGround});
        go->setActive(false);
        auto* u = go->addComponent<StickmanUpdater>();
        configure(*u);
        go->setActive(true);
        return u;
    }

    static int flying(GameObject* canvas) {
        int n = 0;
        for (ArrowController* a : canvas->getComponentsInChildren<ArrowController>(false))
            n += a->status == ArrowController::ArrowStatus::simulating;
        return n;
    }

    /// Aims, shoots once and waits for the launch; then a few frames of flight and the picture.
    void shootAndShow(StickmanUpdater* u, GameObject* canvas, const std::string& shotName) {
        ASSERT_TRUE(u->stickman);
        StickmanArcherController* body = u->stickman->archer();
        ASSERT_NE(body, nullptr);
        World::get().stepFrames(3);
        ASSERT_TRUE(body->isShootable());
        body->bowling(0.8f, 0.6f);
        World::get().stepFrames(4);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        body->shot(480, -50.1f + 100.0f * 0.6f, {nan, nan, 0});
        int frames = 0;
        while (flying(canvas) == 0 && frames < 90) {
            World::get().step(1.0f / 60.0f);
            ++frames;
        }
        EXPECT_GE(flying(canvas), 1) << "nothing was launched";
        World::get().stepFrames(4);

        Picture p;
        render::drawNow();
        ASSERT_TRUE(render::readPixels(p.rgba, p.w, p.h));
        ASSERT_GE(p.w, kAreaX1);
        ASSERT_GE(p.h, kAreaY1);
        if (!last_.rgba.empty()) {
            EXPECT_GT(p.differences(last_), 300) << shotName << " looks like the fighter before it";
        }
        last_ = p;
        const std::filesystem::path file = dir_ / (shotName + ".png");
        ASSERT_TRUE(render::saveScreenshot(file));
        if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }

    Picture last_;
};

TEST_F(RosterPlay, EveryWeaponAndEveryCharacterSpawnsAimsAndShoots) {
    for (int i = 0; i < 10; ++i) {
        // Both forms take turns: the bare one and the player's "_M".
        std::string name = std::string(kWeapons[i]) + (i % 2 ? "_M" : "");
        SCOPED_TRACE(name);
        GameObject* canvas = field();
        LogCapture log;
        StickmanUpdater* u = spawn(canvas, [&](StickmanUpdater& s) { s.stickmanName = name; });
        ASSERT_NO_FATAL_FAILURE(shootAndShow(u, canvas, "weapon_" + std::to_string(i) + "_" + kWeapons[i]));
        EXPECT_EQ(u->stickman->weaponID, i);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        for (const LogEntry& e : log.entries())
            if (e.level != LogLevel::Info) ADD_FAILURE() << e.message;
    }

    auto& rows = ShopArmorList::armors();
    ASSERT_EQ(rows.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(rows[i].ID);
        // Worn by a fighter of another weapon each time.
        rows[i].pref().buy();
        ShopArmorList::setCurrentArmor(i);
        GameObject* canvas = field();
        LogCapture log;
        StickmanUpdater* u = spawn(canvas, [&](StickmanUpdater& s) {
            s.stickmanName = kWeapons[(i + 3) % 10];
            s.useArmor = true;
        });
        ASSERT_NO_FATAL_FAILURE(shootAndShow(u, canvas, "character_" + std::to_string(i) + "_" + rows[i].ID));
        EXPECT_FLOAT_EQ(u->stickman->health->maximumHealth, 100.0f + kBonus[i]);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        for (const LogEntry& e : log.entries())
            if (e.level != LogLevel::Info) ADD_FAILURE() << e.message;
    }
}

} // namespace
