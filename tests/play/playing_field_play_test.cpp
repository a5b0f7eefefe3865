// What the player sees on the field of the endless game, read from the drawn pixels of the
// authored scenes: the pull line and the pointer rings under the finger in both hand layouts;
// a body hit that bleeds, leaves the opponent standing and shortens its health bar; a headshot
// that kills, after which the body falls from where it stood instead of jumping, its bar goes
// and its coin pick-up flies to the counter's coin icon; the spawners' areas hold several places.
//
// With VC_KEEP_SCREENSHOTS=DIR the aim, the body hit, the headshot and the fall are written to
// DIR as field_aim.png, field_body_hit.png, field_headshot.png and field_death.png.
#include "combat/ai/automatic_spawn_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/weapon_generator.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/render_module.h"
#include "support/play_test.h"
#include "wallet/coin_take_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace engine;

const std::string kHead =
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Neck_HHH/TTTTTTTT/Head_HHH/TTTTTTTT";
const std::string kHips = "Stickman/Pelvis_BBB/TTTTTTTT/L_Femoral_LLL/TTTTTTTT";

/// The drawn frame, read by screen pixels (y up from the bottom).
struct Shot {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    std::array<int, 3> at(int x, int y) const {
        const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    /// Pixels of the box [x0, x1) x [y0, y1) that pass `test`.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(std::array<int, 3>)>& test) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

bool blood(std::array<int, 3> p) { return p[0] >= 110 && p[0] <= 200 && p[1] < 45 && p[2] < 45; }
bool barFill(std::array<int, 3> p) { return p[0] > 200 && p[1] > 35 && p[1] < 90 && p[2] > 35 && p[2] < 90; }
/// The other side's dark limbs (inside, not their soft edges).
bool foeLimb(std::array<int, 3> p) {
    return p[0] >= 34 && p[0] <= 58 && p[1] >= 28 && p[1] <= 52 && p[2] >= 40 && p[2] <= 64;
}

class PlayingField : public testsupport::PlayTest {
protected:
    static void step(int frames = 1) { World::get().stepFrames(frames); }
    static void stepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) step();
    }
    static Shot grab() {
        Shot s;
        EXPECT_TRUE(render::readPixels(s.px, s.w, s.h));
        return s;
    }
    static void keep(const char* name) {
        if (const char* dir = std::getenv("VC_KEEP_SCREENSHOTS"))
            render::saveScreenshot(std::filesystem::path(dir) / name);
    }

    void start(const char* scene) {
        render::setDrawEveryFrame(false);
        Random::seed(5);
        Resources::setStrict(true);
        skipTutorial();
        ASSERT_TRUE(Scenes::loadNow(scene));
        step(5);
        game = Scenes::findObjectOfType<PlayingSceneController>();
        ASSERT_TRUE(game && game->player && game->player->archer());
        drag = game->playingStickman->gameObject()->getComponentInChildren<DragConsoleController>();
        ASSERT_TRUE(drag);
        stepUntil([&] { return game->player->archer()->isShootable(); }, 3);
    }

    StickmanArcherCharacter* opponent() const {
        auto* spawner = Scenes::findObjectOfType<AutomaticSpawnController>();
        if (!spawner || !spawner->currentStickman) return nullptr;
        auto* updater = spawner->currentStickman->getComponent<StickmanUpdater>();
        return updater ? updater->stickman.get() : nullptr;
    }

    /// The pull that shoots the player's arrow at 45 degrees onto the part's centre (the
    /// projectile's own solve, its tip half a length ahead of the middle it aims).
    Vec2 pullFor(StickmanArcherCharacter* target, const std::string& part) {
        StickmanArcherController* body = game->player->archer();
        WeaponGenerator* point = body->arrowPosition.empty() ? nullptr : body->arrowPosition.front().get();
        EXPECT_TRUE(point) << "the bow is loaded";
        if (!point) return {0, 0};
        RectTransform* spot = point->rectTransform();
        Vec2 from(spot->transformPoint({spot->rect().center(), 0}));
        Rect b = target->gameObject()->findChild(part)->getComponent<Collider2D>()->bounds();
        Vec2 to = Vec2{b.x + b.width / 2, b.y + b.height / 2} + Vec2{-23.0f, 19.0f};
        ArrowController* arrow = point->arrowPrefab->gameObject()->getComponent<ArrowController>();
        Vec2 gravity = Physics2D::gravity() * arrow->realGravityScale();
        Vec2 dir{std::cos(glm::radians(45.0f)), std::sin(glm::radians(45.0f))};
        float speed = glm::length(ArrowController::getForceByVector(dir, to - from, gravity));
        float power = (speed - drag->minForce) / drag->maxForce;
        return -dir * (drag->minimumDragDistance + power * (drag->maximumDragDistance - drag->minimumDragDistance));
    }

    /// A drag aimed at `part` of `target` and its release (the screen is the canvas at 1:1).
    void dragShot(StickmanArcherCharacter* target, const std::string& part) {
        stepUntil([&] { return game->player->archer()->isShootable(); }, 3);
        const Vec2 from = Vec2(drag->rectTransform->transformPoint({drag->rectTransform->rect().center(), 0}));
        Input::simulateTouchDown(0, from);
        step(2);
        for (int pass = 0; pass < 3; ++pass) { // the bow turns with the pull: aim again
            Input::simulateTouchMove(0, from + pullFor(target, part));
            step(3);
        }
        Input::simulateTouchUp(0);
        step(1);
    }

    PlayingSceneController* game = nullptr;
    DragConsoleController* drag = nullptr;
};

} // namespace

TEST_F(PlayingField, PullLineAndRingsLieUnderTheFingerInBothHandLayouts) {
    struct Case {
        const char* scene;
        Vec2 down, to;
    };
    // Each pull inside its layout's half, in open sky.
    for (const Case& c :
         {Case{"PlayingScene", {480, 450}, {420, 410}}, Case{"PlayingSceneRight", {800, 450}, {740, 410}}}) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        const Shot before = grab();
        Input::simulateTouchDown(0, c.down);
        step(2);
        Input::simulateTouchMove(0, c.to);
        step(2);
        const Shot after = grab();
        if (std::string(c.scene) == "PlayingScene") keep("field_aim.png");
        // Lighter than the sky where the rings and the line are drawn.
        auto lighter = [&](Vec2 centre, int r) {
            int n = 0;
            for (int y = static_cast<int>(centre.y) - r; y < static_cast<int>(centre.y) + r; ++y)
                for (int x = static_cast<int>(centre.x) - r; x < static_cast<int>(centre.x) + r; ++x)
                    n += after.at(x, y)[0] - before.at(x, y)[0] >= 25 ? 1 : 0;
            return n;
        };
        EXPECT_GT(lighter(c.down, 34), 150) << "no ring where the finger went down";
        EXPECT_GT(lighter(c.to, 24), 100) << "no ring under the finger";
        EXPECT_GT(lighter((c.down + c.to) * 0.5f, 3), 3) << "no line between them";
        Input::simulateTouchUp(0);
        step(2);
        World::get().reset();
    }
}

TEST_F(PlayingField, ABodyHitBleedsAndShortensTheBarAHeadshotKillsAndTheBodyFallsFromWhereItStood) {
    start("PlayingScene");
    Ref<StickmanArcherCharacter> target = opponent();
    ASSERT_TRUE(target && target->archer());
    stepUntil([&] { return target->archer()->alive; }, 2);
    HealthController* health = target->health.get();
    ASSERT_TRUE(health);
    // The bar's screen box (the canvas draws at 1:1).
    Vec3 corners[4];
    health->gameObject()->rectTransform()->getWorldCorners(corners);
    const int bx0 = static_cast<int>(corners[0].x), by0 = static_cast<int>(corners[0].y);
    const int bx1 = static_cast<int>(corners[2].x) + 1, by1 = static_cast<int>(corners[2].y) + 1;
    const Shot fresh = grab();
    const int fullBar = fresh.count(bx0, by0, bx1, by1, barFill);
    ASSERT_GT(fullBar, 100) << "the opponent's bar is not drawn";
    EXPECT_LT(fresh.count(0, 0, fresh.w, fresh.h, blood), 5) << "blood before any hit";

    // A body hit: blood on the field, the opponent standing, its bar shorter.
    dragShot(target.get(), kHips);
    int bleeding = 0;
    for (int i = 0, sinceHit = 0; i < 180 && sinceHit < 20; ++i) {
        step();
        if (health->currentHealth >= health->maximumHealth) continue;
        ++sinceHit;
        const Shot s = grab();
        if (int drops = s.count(0, 0, s.w, s.h, blood); drops > bleeding) {
            bleeding = drops;
            keep("field_body_hit.png");
        }
    }
    ASSERT_LT(health->currentHealth, health->maximumHealth) << "the body shot missed";
    EXPECT_GE(bleeding, 15) << "no blood-coloured drops on the field after the hit";
    ASSERT_TRUE(target && target->archer() && target->archer()->alive) << "a body hit killed";
    EXPECT_GT(health->currentHealth, 0.0f);
    step(10);
    const int hurtBar = grab().count(bx0, by0, bx1, by1, barFill);
    const float share = health->currentHealth / health->maximumHealth;
    EXPECT_NEAR(static_cast<float>(hurtBar) / fullBar, share, 0.12f) << "the bar does not show the health left";
    EXPECT_LT(share, 0.8f) << "a body hit takes a clear part of the health";

    // A headshot kills; in the frame of death the figure stays where it stood.
    Ref<StickmanArcherController> body = target->archer();
    const float x = body->transform()->position().x;
    auto figureTop = [&](const Shot& s) {
        for (int y = 420; y > 140; --y)
            for (int px = static_cast<int>(x) - 160; px < static_cast<int>(x) + 160; ++px)
                if (px >= 0 && px < s.w && foeLimb(s.at(px, y))) return y;
        return -1;
    };
    dragShot(target.get(), kHead);
    int lastTop = -1;
    for (int i = 0; i < 180 && body && body->alive; ++i) {
        lastTop = figureTop(grab());
        step();
    }
    ASSERT_FALSE(body && body->alive) << "the headshot did not kill";
    EXPECT_TRUE(target->headshot);
    const int deathTop = figureTop(grab());
    ASSERT_GT(lastTop, 0);
    ASSERT_GT(deathTop, 0);
    EXPECT_LT(deathTop - lastTop, 15) << "the body jumped up as it died";
    EXPECT_GT(deathTop - lastTop, -15) << "the body dropped at once as it died";
    // The coin pick-up it drops flies to the counter's coin icon.
    Ref<CoinTakeController> coin = Scenes::findObjectOfType<CoinTakeController>();
    ASSERT_TRUE(coin) << "no coin pick-up";
    const Vec2 coinFrom(coin->transform()->position());
    GameObject* icon = Scenes::find("Canvas/Hud/CoinPanel/Counter/Icon");
    ASSERT_TRUE(icon);
    RectTransform* iconRect = icon->rectTransform();
    const Vec2 iconCentre(iconRect->transformPoint({iconRect->rect().center(), 0}));
    step(8);
    keep("field_headshot.png");
    EXPECT_FALSE(health->gameObject()->activeInHierarchy()) << "the dead fighter's bar stays in the air";
    step(70); // 1.3 s after the death: 0.6 s into the 0.7 s flight that starts at 0.7 s
    keep("field_death.png");
    ASSERT_TRUE(coin);
    const float flown = (78.0f / 60.0f - CoinTakeController::kFlightDelaySeconds) / CoinTakeController::kFlightSeconds;
    EXPECT_LT(glm::length(Vec2(coin->transform()->position()) - glm::mix(coinFrom, iconCentre, flown)), 15.0f)
        << "the pick-up does not fly to the coin icon";
    EXPECT_LT(figureTop(grab()), deathTop - 20) << "the body does not fall";
}

TEST_F(PlayingField, SpawnAreasHoldSeveralPlacesSoOpponentsDoNotAllStandOnOneSpot) {
    start("PlayingScene");
    auto* spawner = Scenes::findObjectOfType<AutomaticSpawnController>();
    ASSERT_TRUE(spawner && spawner->automaticStickarcher);
    RectTransform* area = spawner->gameObject()->rectTransform();
    RectTransform* fighter = spawner->automaticStickarcher->gameObject()->rectTransform();
    ASSERT_TRUE(area && fighter);
    const float width = fighter->rect().width;
    EXPECT_GE(area->rect().width, 4 * width) << "the spawner's area holds fewer than four places";
    // The places drawn from it spread over more than three fighters' widths.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
        float x = spawner->getRandomPosition(area, fighter).x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(hi - lo, 3 * width);
    // The second spawner's two areas: each holds two places, and they do not overlap.
    GameObject* two = Scenes::find("Canvas/Area/TwoAutomaticStickman");
    ASSERT_TRUE(two && two->childCount() == 2);
    Vec3 a[4], b[4];
    two->child(0)->rectTransform()->getWorldCorners(a);
    two->child(1)->rectTransform()->getWorldCorners(b);
    EXPECT_GE(a[2].x - a[0].x, 2 * width);
    EXPECT_GE(b[2].x - b[0].x, 2 * width);
    EXPECT_TRUE(a[0].x >= b[2].x || b[0].x >= a[2].x) << "the two places overlap";
}
