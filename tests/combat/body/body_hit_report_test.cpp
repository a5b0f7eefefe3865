// The hit relays of the body's projectiles and the kill reports to the quests.
#include "body_fixture.h"

#include "combat/root/character_damage_receiver.h"
#include "foundation/relays/trigger_enter_exit_callback_2d.h"
#include "platform/physics/box_collider_2d.h"

using namespace engine;
using bodytest::BodyTest;

namespace {

// Feeds hand-made hits into a shooter's body and checks what comes out: the counts in
// ArchievementList, the body's own event and the call to the victim's damage receiver. No arrow
// has to fly, since hitOn builds the collision and the test passes it on itself. The two counting
// tests give each case a new scene, reset counters, a new shooter and a new victim, because scene
// name and character flags decide what is counted. A frame runs before the first hit, and the
// counts are read after a further one.
class HitReportTest : public BodyTest {
protected:
    // The canvas has to be made again after the scene change: fighters and victims are created
    // below it, and the old one belongs to the previous scene.
    void useScene(const std::string& name) {
        World::get().newEmptyScene(name);
        canvas = testsupport::makeReferenceCanvas();
    }

    struct Victim {
        StickmanArcherCharacter* character;
        HealthController* health;
        BoxCollider2D* leg;
    };
    // The character component goes on last, when the health bar and the body with its leg already
    // hang below the root. The two flags are set before the first frame runs.
    Victim makeVictim(bool immortal, bool headshot) {
        GameObject* root = rectObject("Victim", canvas, {900, 200}, {100, 180});
        root->setLayer(16);
        GameObject* healthObject = rectObject("Health", root, {0, 100}, {80, 8});
        rectObject("Top", healthObject, {0, 0}, {80, 8});
        Victim v{};
        v.health = healthObject->addComponent<HealthController>();
        v.health->maximumHealth = 100;
        GameObject* body = rectObject("Stickman", root, {0, 0}, {100, 180});
        body->addComponent<StickmanArcherController>();
        GameObject* leg = rectObject("Leg", body, {0, -40}, {10, 60});
        v.leg = leg->addComponent<BoxCollider2D>();
        v.character = root->addComponent<StickmanArcherCharacter>();
        v.character->immortal = immortal;
        v.character->headshot = headshot;
        return v;
    }

    // Only the struck collider is given; the three other pointers stay null. The single contact
    // lies at the target's own position.
    static Collision2D hitOn(Collider2D* target) {
        ContactPoint2D cp;
        cp.point = Vec2(target->transform()->position());
        cp.collider = target;
        return Collision2D(target, nullptr, nullptr, nullptr, {-400, 0}, {cp});
    }

    static int kills() { return ArchievementList::instance().count(ArchievementList::KillEnemy); }
    static int headshots() { return ArchievementList::instance().count(ArchievementList::Headshot); }
    static int weaponKills() { return ArchievementList::instance().count(ArchievementList::WeaponKillEnemy); }
};

TEST_F(HitReportTest, AMortalVictimIsOneKillAnImmortalOneCountsEveryHit) {
    // A mortal victim gives one kill however its hits are spread: three in one frame or one in
    // each of three frames. An immortal one gives hits times frames: 2 x 1 = 2, 1 x 3 = 3.
    struct Case {
        bool immortal;
        int hitsPerFrame;
        int frames;
        int expectKills;
    } cases[] = {{false, 3, 1, 1}, {false, 1, 3, 1}, {true, 2, 1, 2}, {true, 1, 3, 3}};
    for (const Case& c : cases) {
        useScene("PlayingScene");
        ArchievementList::resetStatics();
        Fighter shooter = makeFighter({});
        Victim victim = makeVictim(c.immortal, false);
        frames(1);
        // Health is emptied by hand, so the result does not hang on how much the 50 damage takes
        // away.
        victim.health->currentHealth = 0;
        for (int f = 0; f < c.frames; ++f) {
            for (int h = 0; h < c.hitsPerFrame; ++h) shooter.body->OnArrowHit(50, nullptr, hitOn(victim.leg));
            frames(1);
        }
        EXPECT_EQ(kills(), c.expectKills) << "immortal " << c.immortal << ", " << c.hitsPerFrame << " x " << c.frames;
    }
}

TEST_F(HitReportTest, KillReportsDependOnSceneShooterAndVictim) {
    // The three counters are separate: "TwoPlayer" counts the headshot and the weapon kill but no
    // kill. A weapon kill needs equal ids (3 and 3, not 3 and 2), yet -1 and -1 do not count
    // although they are equal.
    struct Case {
        const char* scene;
        bool dieforCoin;
        int shooterWeapon;
        int questWeapon;
        bool headshot;
        int kills, headshots, weaponKills;
    } cases[] = {
        {"PlayingScene", false, 3, 3, true, 1, 1, 1},
        {"PlayingSceneRight", false, 3, 2, false, 1, 0, 0},
        {"TwoPlayer", false, 3, 3, true, 0, 1, 1},
        {"CampaignScene", false, 3, 3, true, 0, 0, 0},
        {"PlayingScene", true, 3, 3, true, 0, 0, 0},
        {"PlayingScene", false, -1, -1, false, 1, 0, 0}, // no quest weapon: never a weapon kill
    };
    for (const Case& c : cases) {
        useScene(c.scene);
        ArchievementList::resetStatics();
        ArchievementList::setAchievementWeaponKillEnemy(c.questWeapon);
        Fighter shooter = makeFighter({});
        shooter.character->dieforCoin = c.dieforCoin;
        shooter.character->weaponID = c.shooterWeapon;
        Victim victim = makeVictim(false, c.headshot);
        frames(1);
        shooter.body->OnArrowHit(50, nullptr, hitOn(victim.leg));
        frames(1);
        EXPECT_EQ(kills(), 0) << "health above 0 is no kill (" << c.scene << ")";
        // From here the same hit must count, so the only difference to the hit before is the
        // victim's health.
        victim.health->currentHealth = 0;
        shooter.body->OnArrowHit(50, nullptr, hitOn(victim.leg));
        frames(1);
        EXPECT_EQ(kills(), c.kills) << c.scene << " dieforCoin " << c.dieforCoin;
        EXPECT_EQ(headshots(), c.headshots) << c.scene << " dieforCoin " << c.dieforCoin;
        EXPECT_EQ(weaponKills(), c.weaponKills) << c.scene << " weapon " << c.shooterWeapon;
    }
}

TEST_F(HitReportTest, HitRelaysReachListenersAndTheDamageReceiver) {
    Fighter shooter = makeFighter({});
    Victim victim = makeVictim(false, false);
    // The root puts the receiver on its body when it is created.
    GameObject* victimBody = victim.leg->gameObject()->parent();
    auto* receiver = victimBody->getComponent<CharacterDamageReceiver>();
    if (!receiver) receiver = victimBody->addComponent<CharacterDamageReceiver>();
    // No hit here deals -1, so this value still being there means that the receiver was not
    // called.
    float received = -1;
    receiver->onBeHit.add([&](float d, const Collision2D* c) {
        received = d;
        EXPECT_NE(c, nullptr);
    });
    int relayed = 0;
    shooter.body->onArrowHit.add([&](float, ArrowController*, const Collision2D&) { ++relayed; });
    frames(1);

    // A real projectile of this body: its relay goes when it sticks, and the hit reaches the
    // receiver on the part's parent.
    GameObject* arrowObject = instantiate(arrowTemplate()->gameObject(), canvas, false);
    auto* arrow = arrowObject->getComponent<ArrowController>();
    arrowObject->addComponent<TriggerEnterExitCallback2D>();
    Collision2D c = hitOn(victim.leg);
    // Both entry points get the same hit, yet the listener may count only one: just one of the two
    // calls raises onArrowHit.
    shooter.body->OnArrowHit(40, arrow, c);
    shooter.body->arrowHit(40, arrow, c);
    EXPECT_EQ(relayed, 1);
    EXPECT_FLOAT_EQ(received, 40.0f);
    // The relay is looked for after a frame, which leaves room for a removal that takes effect at
    // the frame's end.
    frames(1);
    EXPECT_EQ(arrowObject->getComponent<TriggerEnterExitCallback2D>(), nullptr);

    // Nothing above the hit object takes damage: no receiver call.
    received = -1;
    // The wall hangs directly below the canvas, so the search upwards from it meets no receiver.
    GameObject* wall = rectObject("Wall", canvas, {100, 100}, {10, 100});
    auto* wallCollider = wall->addComponent<BoxCollider2D>();
    shooter.body->arrowHit(40, arrow, hitOn(wallCollider));
    EXPECT_FLOAT_EQ(received, -1.0f);
}

} // namespace
