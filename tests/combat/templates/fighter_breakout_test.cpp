// The authored fighters' weapons fly out of their hands at death: every held weapon carries a
// switched-off breakout whose replacement is a loose weapon (a body of its own on the dead
// fighters' layer, a collider fitted to its picture and a knock when it lands), while the
// living fighter holds no body beyond its bones.
#include "support/stickman_bones.h"
#include "templates_fixture.h"

#include "combat/body/object_breakout.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/weapon_generator.h"
#include "combat/templates/weapon_identifier.h"
#include "foundation/relays/box_collider_fitter.h"
#include "foundation/relays/capsule_collider_fitter.h"
#include "foundation/relays/circle_collider_fitter.h"
#include "foundation/relays/collision_sound_controller.h"
#include "platform/assets/layers.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <functional>

using namespace engine;
using namespace templatetest;

namespace {

const char* const kFighters[] = {"StickmanArcher", "StickmanArcher_M", "StickmanAxe",     "StickmanKnife",
                                 "StickmanTenis",  "StickmanSpear",    "StickmanGrenade", "StickmanMagicCard",
                                 "StickmanBrick",  "StickmanBottle",   "StickmanShovel",  "Stickman_hulk",
                                 "Stickman_santa", "Stickman_none"};

void forEachObject(GameObject* go, const std::function<void(GameObject*)>& fn) {
    fn(go);
    for (int i = 0; i < go->childCount(); ++i) forEachObject(go->child(i), fn);
}

/// The held part of a spawn point: the bow look around a nocked arrow, or the thrown weapon
/// itself (the spawn point is the weapon in the hand).
GameObject* heldPart(WeaponGenerator* spawn) {
    for (GameObject* g = spawn->gameObject(); g; g = g->parent())
        if (g->getComponent<ObjectBreakout>()) return g;
    return nullptr;
}

Vec2 centreOf(RectTransform* r) { return Vec2(r->transformPoint({r->rect().center(), 0})); }

class FighterBreakout : public TemplateTest {};

} // namespace

TEST_F(FighterBreakout, EveryHeldWeaponBreaksOutIntoALooseWeaponAndTheLivingFighterHoldsOnlyItsBones) {
    const int deadLayer = Layers::nameToLayer("StickmanDead");
    ASSERT_GE(deadLayer, 0);
    for (const char* name : kFighters) {
        SCOPED_TRACE(name);
        GameObject* root = spawn(name);
        ASSERT_NE(root, nullptr);
        frames(2);

        int bodies = 0;
        forEachObject(root, [&](GameObject* go) { bodies += go->getComponent<Rigidbody2D>() ? 1 : 0; });
        EXPECT_EQ(bodies, static_cast<int>(std::size(testsupport::kStickmanBonePaths)))
            << "a body below the fighter that is not a bone";
        GameObject* headLimb = root->findChild(std::string(testsupport::kStickmanBonePaths[4]) + "/TTTTTTTT");
        ASSERT_NE(headLimb, nullptr);
        EXPECT_NE(headLimb->getComponent<CircleColliderFitter>(), nullptr);

        auto spawns = root->getComponentsInChildren<WeaponGenerator>(true);
        ASSERT_FALSE(spawns.empty());
        for (WeaponGenerator* point : spawns) {
            SCOPED_TRACE(point->gameObject()->name());
            GameObject* part = heldPart(point);
            ASSERT_NE(part, nullptr) << "a held weapon without a breakout";
            auto* breakout = part->getComponent<ObjectBreakout>();
            EXPECT_FALSE(breakout->enabled()) << "breaks out while the fighter lives";
            EXPECT_GT(breakout->destroytime, 0.0f);
            EXPECT_GT(breakout->breakForceMin.y, 0.0f) << "the weapon does not leap from the hand";
            EXPECT_LE(breakout->breakForceMin.x, breakout->breakForceMax.x);
            RectTransform* prefab = breakout->updatePrefab.get();
            ASSERT_NE(prefab, nullptr) << "the part itself would need a body while the fighter lives";
            GameObject* loose = prefab->gameObject();
            EXPECT_EQ(loose->layer(), deadLayer);
            EXPECT_NE(loose->getComponent<Rigidbody2D>(), nullptr);
            bool fitted = loose->getComponent<BoxColliderFitter>() || loose->getComponent<CapsuleColliderFitter>() ||
                          loose->getComponent<CircleColliderFitter>();
            EXPECT_TRUE(fitted) << "the loose weapon's collider is not fitted to its picture";
            auto* sound = loose->getComponent<CollisionSoundController>();
            ASSERT_NE(sound, nullptr);
            EXPECT_TRUE(sound->Clip);
            EXPECT_EQ(sound->AudioSource.get(), loose->getComponent<AudioSource>());
            EXPECT_GT(sound->MinimumSoundPeriod, 0.0f);
            EXPECT_LT(sound->ImpactVelocityRange.x, sound->ImpactVelocityRange.y);
            // Centre on centre: the loose weapon is as large as the part it stands in for.
            EXPECT_NEAR(prefab->rect().width, part->rectTransform()->rect().width, 0.5f);
            EXPECT_NEAR(prefab->rect().height, part->rectTransform()->rect().height, 0.5f);
        }
        destroy(root);
        frames(1);
    }
}

TEST_F(FighterBreakout, TheWeaponFliesOutOfADyingFightersHandForwardsAndUp) {
    struct Case {
        const char* fighter;
        const char* loose;
        float facing;
    } cases[] = {{"StickmanArcher", "DroppedBowNormal", 1.0f},
                 {"StickmanArcher", "DroppedBowNormal", -1.0f},
                 {"StickmanAxe", "DroppedAxe", -1.0f},
                 {"StickmanTenis", "DroppedTenis", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fighter << " facing " << c.facing);
        World::get().reset();
        canvas = testsupport::makeReferenceCanvas();
        GameObject* root = spawn(c.fighter, {640, 140});
        ASSERT_NE(root, nullptr);
        root->transform()->setLocalScale({c.facing, 1, 1});
        frames(20);
        auto spawns = root->getComponentsInChildren<WeaponGenerator>(false);
        ASSERT_FALSE(spawns.empty());
        GameObject* part = heldPart(spawns[0]);
        ASSERT_NE(part, nullptr);
        const Vec2 inHand = centreOf(part->rectTransform());
        Ref<GameObject> partRef(part);

        auto* fighter = root->getComponent<StickmanArcherCharacter>();
        fighter->health->addHealth(-fighter->health->maximumHealth);
        frames(1);
        EXPECT_FALSE(partRef) << "the weapon stays in the dead hand";
        GameObject* loose = nullptr;
        for (int i = 0; i < canvas->childCount(); ++i)
            if (canvas->child(i)->name().starts_with(c.loose)) loose = canvas->child(i);
        ASSERT_NE(loose, nullptr) << "no loose weapon";
        auto* body = loose->getComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        // Made where the weapon was held, then one step of flight.
        Vec2 madeAt = centreOf(loose->rectTransform()) - body->velocity() / 60.0f;
        EXPECT_LT(glm::length(madeAt - inHand), 3.0f) << "the weapon jumps";
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_GT(body->velocity().x * c.facing, 50.0f) << "does not fly forwards";
        EXPECT_GT(body->velocity().y, 100.0f) << "does not leap up";
        // The fitter gave it a collider of its picture's size.
        auto colliders = loose->getComponentsInChildren<Collider2D>(true);
        EXPECT_EQ(colliders.size(), 1u);

        Ref<GameObject> looseRef(loose);
        frames(static_cast<int>(60 * 3.2f));
        EXPECT_FALSE(looseRef) << "the loose weapon is never cleared away";
    }
}

TEST_F(FighterBreakout, ALooseWeaponLandingHardKnocksOnceWithinItsSpacing) {
    // A floor, and the loose axe thrown at it twice in quick succession, then once more later.
    GameObject* floor = GameObject::create("Floor", canvas);
    floor->setLayer(Layers::nameToLayer("PhysicsWorld"));
    floor->transform()->setPosition({640, 50, 0});
    floor->addComponent<BoxCollider2D>()->setSize({1200, 40});
    GameObject* loose = spawn("Stickman/Dropped/Axe", {640, 100});
    ASSERT_NE(loose, nullptr);
    auto* body = loose->getComponent<Rigidbody2D>();
    auto* sound = loose->getComponent<CollisionSoundController>();
    ASSERT_TRUE(body && sound);
    const std::string clip = sound->Clip->name();
    auto knocks = [&] {
        int n = 0;
        for (const auto& p : NullAudioBackend::played()) n += p.clipName == clip ? 1 : 0;
        return n;
    };
    auto slam = [&] {
        body->setAngularVelocity(0);
        loose->transform()->setRotation(Quat(1, 0, 0, 0));
        // High enough above the floor that the resting contact ends; down in a few frames.
        loose->transform()->setPosition({640, 170, 0});
        body->setVelocity({0, -1500});
    };
    frames(30); // past the period of the run's start, settled on the floor
    NullAudioBackend::clearPlayed();
    slam();
    frames(6);
    ASSERT_EQ(knocks(), 1) << "a hard landing makes no knock";
    EXPECT_NEAR(NullAudioBackend::played().back().volume / loose->getComponent<AudioSource>()->volume(), 1.0f, 0.05f)
        << "a hard landing is not at full volume";
    slam(); // lands within the spacing
    frames(6);
    EXPECT_EQ(knocks(), 1) << "a second landing within the spacing knocks again";
    frames(6);
    slam();
    frames(6);
    EXPECT_EQ(knocks(), 2) << "a landing after the spacing is silent";
}
