// The authored endless game played once per character and once per weapon with an effect of its
// own. Each character with a skill fires it on its loading time, with its indicator filling over
// the health bar: the direct blow (blood on the opponent), the gun shot (sparks between the
// fighters), the web (the opponent held under it), the beam (a light line between the fighters)
// and the giant's boulder (thrown once the skill weapon is armed); a character without a skill
// shows no indicator. The grenade explodes where it lands, the bottle shatters and the tennis
// ball bounces off. Each effect is checked on the pixels of the picture.
#include "combat/ai/automatic_spawn_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/skills/stickman_skill_view_controller.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/weapon_generator.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "support/play_test.h"
#include "wallet/item_pref.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using namespace engine;

// Plays a fresh game for each character and each listed weapon, and judges the effects by counting
// pixels in pictures read back from the renderer. The armor or weapon is chosen first; then play()
// loads the scene and sets the shared game pointer that the shooting and guarding helpers read.
// step() and guard() move time on, while callbacks on the player's body set local counters or
// references that the waiting loops watch. Once one has fired, the test steps a few frames, takes
// a Picture and counts matching colours in a box around the fighters or the point of impact.
struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    static Picture now() {
        Picture p;
        EXPECT_TRUE(render::readPixels(p.rgba, p.w, p.h));
        return p;
    }
    // Rows are stored from the top while y counts from the bottom, so the row is flipped. In a
    // picture 4 wide and 3 high, (1, 0) gives (2 * 4 + 1) * 4 = byte 36, and (0, 2) gives byte 0.
    // There is no range check; callers keep x and y inside the picture.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4]; }
    /// Pixels in the box (screen, y up) for which `test(r, g, b)` holds.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& test) const {
        int n = 0;
        // The box is half open, so x1 and y1 are left out, and it is clipped to the picture. A box
        // that lies wholly outside counts 0.
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
                const uint8_t* p = at(x, y);
                n += test(p[0], p[1], p[2]);
            }
        return n;
    }
    // Counts the pixels that changed between two pictures. Only this picture's size clips the box,
    // so both must have the same size.
    int differences(const Picture& o, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
                const uint8_t *a = at(x, y), *b = o.at(x, y);
                // The three channel differences are summed and alpha is ignored. A change of (15,
                // 15, 10) sums to 40 and does not count; 41 would.
                n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 40;
            }
        return n;
    }
};

// Each channel has to lie within the tolerance on its own, limits included. For 0xFF, 0xD5, 0x4F
// (255, 213, 79) and a tolerance of 40, green may run from 173 to 253 and blue from 39 to 119.
bool near(int r, int g, int b, int R, int G, int B, int tolerance) {
    return std::abs(r - R) <= tolerance && std::abs(g - G) <= tolerance && std::abs(b - B) <= tolerance;
}

class SkillsWeaponsPlay : public testsupport::PlayTest {
protected:
    static void step(int frames = 1) { World::get().stepFrames(frames); }
    // Tests the condition before each frame, at 60 frames to the second, so 3 seconds means at
    // most 180 frames and none at all if it already holds. Running out of time is not reported;
    // the caller has to check the result.
    static void stepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) step();
    }

    // Looks the opponent up afresh through the spawner on each call, because the current one can
    // be replaced during a game. Any missing link on the way, as between two opponents, gives
    // null.
    StickmanArcherCharacter* opponent() const {
        auto* spawner = Scenes::findObjectOfType<AutomaticSpawnController>();
        if (!spawner || !spawner->currentStickman) return nullptr;
        auto* updater = spawner->currentStickman->getComponent<StickmanUpdater>();
        return updater ? updater->stickman.get() : nullptr;
    }
    bool opponentAlive() const {
        StickmanArcherCharacter* o = opponent();
        return o && o->archer() && o->archer()->alive;
    }
    static Vec3 centre(StickmanArcherCharacter* c) {
        RectTransform* r = c->rectTransform();
        return r->transformPoint({r->rect().center(), 0});
    }

    /// A fresh endless game; the player's shield goes up by key whenever it is down, so that the
    /// computer's shots do not end the run before the skill comes.
    void play() {
        ItemPref::addShieldItem(50);
        skipTutorial();
        ASSERT_TRUE(Scenes::loadNow("PlayingScene"));
        step(5);
        // Every call loads the scene again, so pointers into the previous game must not be used
        // after it.
        game = Scenes::findObjectOfType<PlayingSceneController>();
        ASSERT_TRUE(game && game->player && game->player->archer());
    }
    // Moves the game on by exactly one frame, whether or not the shield key was pressed. The key
    // is pressed only while no shield is up, so a running one does not cost another item.
    void guard() {
        if (game && game->player && !game->player->activeShield()) {
            Input::simulateKeyPress(KeyCode::Alpha3);
        }
        step();
    }
    // The same wait as stepUntil(), but with the shield kept up, for the long stretches in which
    // the opponent may shoot.
    void guardUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) guard();
    }

    /// One drag shot at the opponent's pelvis, as the endless game's test aims it.
    void dragShot() {
        DragConsoleController* drag =
            game->playingStickman->gameObject()->getComponentInChildren<DragConsoleController>();
        ASSERT_TRUE(drag);
        // The body may still be busy with an earlier shot, and a drag begun too soon would not
        // count as a throw.
        stepUntil([&] { return game->player->archer()->isShootable(); }, 3);
        StickmanArcherCharacter* target = opponent();
        ASSERT_TRUE(target);
        const Vec2 start = Vec2(drag->rectTransform->transformPoint({drag->rectTransform->rect().center(), 0}));
        Input::simulateTouchDown(0, start);
        step(2);
        // pull() reads the throwing point and the target anew on each pass, so the aim follows
        // both if they shift while the drag is held.
        for (int pass = 0; pass < 3; ++pass) {
            Input::simulateTouchMove(0, start + pull(drag, target));
            step(3);
        }
        Input::simulateTouchUp(0);
        step(1);
    }
    // Turns the wanted throw into a finger offset. The direction is fixed at 45 degrees, the force
    // needed to reach the target is worked out from the weapon's own gravity, and its length is
    // mapped to a drag length. The offset points backwards because the player pulls away from the
    // target.
    Vec2 pull(DragConsoleController* drag, StickmanArcherCharacter* target) {
        StickmanArcherController* body = game->player->archer();
        WeaponGenerator* point = body->arrowPosition.empty() ? nullptr : body->arrowPosition.front().get();
        // Without a throwing point there is nothing to aim from, so a fixed pull along the same 45
        // degree line is used.
        if (!point) return {-60, -60};
        RectTransform* spot = point->rectTransform();
        Vec2 from(spot->transformPoint({spot->rect().center(), 0}));
        Vec2 to = Vec2(centre(target)) + Vec2{-10.0f, -20.0f};
        ArrowController* arrow = point->arrowPrefab->gameObject()->getComponent<ArrowController>();
        Vec2 gravity = Physics2D::gravity() * arrow->realGravityScale();
        Vec2 dir{std::cos(glm::radians(45.0f)), std::sin(glm::radians(45.0f))};
        float speed = glm::length(ArrowController::getForceByVector(dir, to - from, gravity));
        // maxForce is the span above minForce, so full power is reached at minForce + maxForce. If
        // they were 10 and 40, a speed of 30 would give 0.5, and drag distances of 20 to 100 would
        // then give a length of 60. Speeds outside the span are clamped to the shortest or longest
        // drag.
        float power = std::clamp((speed - drag->minForce) / drag->maxForce, 0.0f, 1.0f);
        float length = drag->minimumDragDistance + power * (drag->maximumDragDistance - drag->minimumDragDistance);
        return -dir * length;
    }

    void keep(const std::string& name) {
        const std::filesystem::path file = dir_ / name;
        ASSERT_TRUE(render::saveScreenshot(file));
        if (const char* dirKeep = std::getenv("VC_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(dirKeep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // Null until play() has run, and set anew by each call to it.
    PlayingSceneController* game = nullptr;
};

// The characters in the table's order, and what their skill shows.
enum class Shows { Nothing, Blood, Sparks, Web, Beam, Boulder };
struct Character {
    const char* id;
    Shows shows;
};
// The position in this array picks the armor, so the order must stay that of
// ShopArmorList::armors(). The id string serves only for the trace and the boulder's picture name.
const Character kCharacters[] = {{"none", Shows::Nothing},   {"santa", Shows::Blood},       {"xcap", Shows::Nothing},
                                 {"witch", Shows::Nothing},  {"chevalier", Shows::Nothing}, {"cowboy", Shows::Sparks},
                                 {"viking", Shows::Nothing}, {"zombie", Shows::Nothing},    {"spiderman", Shows::Web},
                                 {"ironman", Shows::Beam},   {"hulk", Shows::Boulder}};

TEST_F(SkillsWeaponsPlay, EachCharacterFiresItsSkillOnItsLoadingTime) {
    render::setDrawEveryFrame(false);
    Resources::setStrict(true);
    for (int id = 0; id < static_cast<int>(std::size(kCharacters)); ++id) {
        const Character& c = kCharacters[id];
        SCOPED_TRACE(c.id);
        // The armor has to be owned and chosen before play(), since the fighter is dressed when
        // the scene loads.
        ShopArmorList::armors()[static_cast<size_t>(id)].pref().buy();
        ShopArmorList::setCurrentArmor(id);
        play();
        StickmanArcherController* body = game->player->archer();
        GameObject* view = game->player->gameObject()->findChild("SkillView");
        if (c.shows == Shows::Nothing) {
            // The view is searched for again two frames later, so that an indicator created late
            // is caught too.
            step(2);
            EXPECT_FALSE(game->player->gameObject()->findChild("SkillView")) << "no skill, no indicator";
            EXPECT_TRUE(body->SkillStickmanPrefab.empty());
            continue;
        }
        ASSERT_TRUE(view) << "the indicator stands over the fighter; armor " << ShopArmorList::getCurrentArmor().ID
                          << " skill " << (body->anim()->state("Skill") != nullptr) << " prefab "
                          << body->SkillStickmanPrefab;
        Image* fill = view->findChild("Top")->getComponent<Image>();
        int applied = 0;
        // Counts the firings: 0 means still loading, and a value above 1 would show a skill
        // applied twice.
        body->OnApplySkill.add([&] { ++applied; });

        guardUntil([&] { return opponentAlive(); }, 4);
        // Stops just past half, so the picture below is taken while the clock is partly filled and
        // the skill has not gone off yet.
        guardUntil([&] { return fill->fillAmount > 0.5f; }, 10);
        EXPECT_GT(fill->fillAmount, 0.5f) << "the indicator fills while the skill loads";
        {
            Picture p = Picture::now();
            RectTransform* r = view->rectTransform();
            Vec3 at = r->transformPoint({r->rect().center(), 0});
            // The box is 20 by 20 pixels around the indicator's centre, 400 in all, and more than
            // 30 of them must have the clock's yellow.
            EXPECT_GT(p.count(int(at.x) - 10, int(at.y) - 10, int(at.x) + 10, int(at.y) + 10,
                              [](int r, int g, int b) { return near(r, g, b, 0xFF, 0xD5, 0x4F, 40); }),
                      30)
                << "the filling clock shows beside the health bar";
        }

        // This skill does not go off by itself: loading only arms the weapon, and a throw by the
        // player applies it. It therefore takes its own path and skips the automatic wait below.
        if (c.shows == Shows::Boulder) {
            guardUntil([&] { return body->SpecialControllableSkill; }, 12);
            ASSERT_TRUE(body->SpecialControllableSkill) << "the skill weapon is armed after its loading time";
            // dragShot() needs a target, and the opponent may have been lost while the skill was
            // loading.
            guardUntil([&] { return opponentAlive(); }, 4);
            dragShot();
            stepUntil([&] { return applied > 0; }, 2);
            EXPECT_EQ(applied, 1) << "the throw applies the skill";
            step(8);
            Picture p = Picture::now();
            // The boulder may be anywhere on its way, so the whole picture is searched, with a
            // narrow tolerance of 12 to keep other greys and browns out.
            EXPECT_GT(p.count(0, 0, p.w, p.h, [](int r, int g, int b) { return near(r, g, b, 0x7A, 0x6E, 0x62, 12); }),
                      200)
                << "the boulder flies";
            keep("skill_" + std::string(c.id) + ".png");
            continue;
        }

        // The opponent's health just before the skill took effect, and the picture then.
        Picture before = Picture::now();
        float health = 0, last = 0;
        Ref<StickmanArcherCharacter> target;
        // Waits at most 14 seconds, or 840 frames, for the skill. The health is read before
        // guard() runs the frame, so when the skill goes off in that frame, health still holds the
        // value from before the blow: 100 read, 50 left, a difference of 50. The target is looked
        // up each time, so it ends as the opponent that was there at the firing.
        for (int i = 0; i < 14 * 60 && applied == 0; ++i) {
            target = opponent();
            last = target ? target->health->currentHealth : 0;
            // Refreshed every 30 frames, so at the firing this picture is at most about half a
            // second old.
            if (i % 30 == 0) before = Picture::now();
            guard();
            health = last;
        }
        // Rejects both a wait that ran out (0) and a double firing within one frame (2).
        ASSERT_EQ(applied, 1) << "the skill fired";
        ASSERT_TRUE(target);
        Vec3 me = centre(game->player.get()), them = centre(target.get());
        // The box spans the gap between the two centres, with 60 pixels of room above and below.
        // Centres at (200, 300) and (900, 340) give x from 200 to 900 and y from 240 to 400. min
        // and max make it independent of who stands on which side.
        const int x0 = int(std::min(me.x, them.x)), x1 = int(std::max(me.x, them.x));
        const int y0 = int(std::min(me.y, them.y)) - 60, y1 = int(std::max(me.y, them.y)) + 60;
        switch (c.shows) {
        case Shows::Blood: {
            step(4);
            Picture p = Picture::now();
            EXPECT_GT(p.count(int(them.x) - 80, int(them.y) - 120, int(them.x) + 80, int(them.y) + 120,
                              [](int r, int g, int b) { return near(r, g, b, 0x8E, 0x0B, 0x0B, 40); }),
                      15)
                << "blood on the opponent";
            EXPECT_FLOAT_EQ(health - target->health->currentHealth, 50.0f);
            keep("skill_santa.png");
            break;
        }
        case Shows::Sparks: {
            step(4);
            Picture p = Picture::now();
            // Warm sparks: red well above blue, which neither the sky, the field nor the fighters have.
            EXPECT_GT(p.count(x0, y0, x1, y1, [](int r, int, int b) { return r > 200 && r > b + 60; }), 20)
                << "the shot's sparks between the fighters";
            keep("skill_cowboy.png");
            // The sparks are pictured early, at 4 frames, while the damage is checked only after
            // 20 more, when the shot has had time to land.
            step(20);
            EXPECT_FLOAT_EQ(health - target->health->currentHealth, 50.0f);
            break;
        }
        case Shows::Web: {
            step(30);
            // Half a second has passed since the firing, so the reference is checked again before
            // it is used.
            ASSERT_TRUE(target);
            EXPECT_TRUE(target->freeze()) << "the web holds the opponent";
            Picture p = Picture::now();
            // No single colour is looked for here; the web is found as change against the earlier
            // picture, more than 400 pixels in a box of 130 by 140.
            EXPECT_GT(p.differences(before, int(them.x) - 65, int(them.y) - 40, int(them.x) + 65, int(them.y) + 100),
                      400)
                << "the web over the opponent";
            keep("skill_spiderman.png");
            break;
        }
        case Shows::Beam: {
            step(3);
            Picture p = Picture::now();
            // The upper limit on red keeps white out: (180, 240, 250) counts as beam, (255, 255,
            // 255) does not.
            EXPECT_GT(
                p.count(x0, y0, x1, y1, [](int r, int g, int b) { return r > 110 && g > 220 && b > 220 && r < 235; }),
                150)
                << "the beam between the fighters";
            keep("skill_ironman.png");
            EXPECT_FLOAT_EQ(health - target->health->currentHealth, 50.0f);
            break;
        }
        // Nothing and Boulder have already left the loop body through continue and do not get
        // here.
        default: break;
        }
    }
}

TEST_F(SkillsWeaponsPlay, GrenadeBottleAndTennisBallShowTheirOwnEffect) {
    render::setDrawEveryFrame(false);
    Resources::setStrict(true);
    struct Weapon {
        // Index into WeaponPref::weapons().
        int position;
        const char* name;
    };
    for (const Weapon& w : {Weapon{5, "grenade"}, Weapon{8, "bottle"}, Weapon{3, "tennis"}}) {
        SCOPED_TRACE(w.name);
        const auto& weapon = WeaponPref::weapons()[static_cast<size_t>(w.position)];
        ASSERT_TRUE(weapon.buy(true));
        // Made active before play(), so that the new game's fighter carries it.
        weapon.setActive();
        play();
        guardUntil([&] { return opponentAlive(); }, 4);
        Ref<ArrowController> struck;
        Vec2 at{0, 0};
        // Keeps the place of impact at the moment of the hit, because the projectile may move on
        // or vanish before the picture is taken. While the first projectile exists, later hits do
        // not change it.
        game->player->archer()->onArrowHit.add([&](float, ArrowController* a, const Collision2D&) {
            if (!struck) {
                struck = a;
                at = Vec2(a->transform()->position());
            }
        });
        // A throw can miss, so up to three are made, each with 3 seconds to strike; the first hit
        // ends the loop.
        for (int tries = 0; tries < 3 && !struck; ++tries) {
            dragShot();
            stepUntil([&] { return static_cast<bool>(struck); }, 3);
        }
        ASSERT_TRUE(struck) << "the throw struck something";
        if (std::string(w.name) == "grenade") {
            step(3);
            Picture p = Picture::now();
            // Fire colours only: strong red, green between 121 and 229, and weak blue, so (250,
            // 170, 40) counts while white and pure red do not.
            EXPECT_GT(p.count(int(at.x) - 110, int(at.y) - 110, int(at.x) + 110, int(at.y) + 110,
                              [](int r, int g, int b) { return r > 220 && g > 120 && g < 230 && b < 120; }),
                      250)
                << "the blast where the grenade struck";
            keep("weapon_grenade.png");
        } else if (std::string(w.name) == "bottle") {
            // The shards get 8 frames to spread, and the box reaches 150 pixels each way to take
            // them in.
            step(8);
            Picture p = Picture::now();
            EXPECT_GT(p.count(int(at.x) - 150, int(at.y) - 150, int(at.x) + 150, int(at.y) + 150,
                              [](int r, int g, int b) { return near(r, g, b, 0x2E, 0x8B, 0x3E, 30); }),
                      40)
                << "glass shards where the bottle broke";
            keep("weapon_bottle.png");
        } else {
            ArrowController* ball = struck.get();
            ASSERT_TRUE(ball);
            // The ball's object outlives its ArrowController, so the object itself is held; a
            // reference to the component would be empty after the next frames.
            Ref<GameObject> go(ball->gameObject());
            step(4);
            ASSERT_TRUE(go);
            EXPECT_EQ(go->getComponent<ArrowController>(), nullptr) << "the ball left the projectile behind";
            auto* rb = go->getComponent<Rigidbody2D>();
            ASSERT_TRUE(rb && rb->simulated());
            const Vec3 from = go->transform()->position();
            step(6);
            const Vec3 to = go->transform()->position();
            // More than 3 units in 6 frames, a tenth of a second, tells a ball in flight from one
            // stuck where it hit.
            EXPECT_GT(glm::length(Vec2(to - from)), 3.0f) << "the ball flies off the surface it struck";
            Picture p = Picture::now();
            // Searched around the ball's latest position, not the point of impact, since it has
            // moved on by now.
            EXPECT_GT(p.count(int(to.x) - 20, int(to.y) - 20, int(to.x) + 20, int(to.y) + 20,
                              [](int r, int g, int b) { return near(r, g, b, 0xCD, 0xEB, 0x3B, 40); }),
                      30)
                << "the ball is seen where it flew";
            keep("weapon_tennis.png");
        }
    }
}

} // namespace
