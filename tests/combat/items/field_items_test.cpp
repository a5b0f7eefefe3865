// Field items: the health item, the spawner's drops and rhythm, and what a fighter's projectile
// collects.
#include "combat/items/health_item_controller.h"
#include "combat/items/item_panel_controller.h"
#include "combat/items/item_spawn_controller.h"
#include "combat/root/root_fixture.h"
#include "shop/video_reward_controller.h"

#include <set>

namespace roottest {
namespace {

class FieldItemsTest : public RootTest {
protected:
    /// An item with a trigger, as the spawner's templates are made.
    engine::GameObject* item(const std::string& name, engine::Vec2 at, bool heals = false) {
        engine::GameObject* go = rectChild(name, canvas, {30, 30});
        go->transform()->setPosition({at.x, at.y, 0});
        auto* body = go->addComponent<engine::Rigidbody2D>();
        // Without gravity the item stays where the test put it, so it touches a fighter only when
        // it is moved there.
        body->setGravityScale(0);
        auto* box = go->addComponent<engine::BoxCollider2D>();
        box->setSize({30, 30});
        box->setTrigger(true);
        if (heals) go->addComponent<HealthItemController>()->affectTags = {"Player"};
        return go;
    }
    // Hands the item to the fighter as if one of its projectiles had met the item's trigger, with
    // no projectile given. The result says whether the fighter took the item.
    static bool collect(StickmanArcherCharacter* f, engine::GameObject* it) {
        return f->_OnArrowTriggerEnter(nullptr, it->getComponent<engine::Collider2D>());
    }
};

TEST_F(FieldItemsTest, HealthItemHealsTheFighterThatTouchesIt) {
    StickmanArcherCharacter* f = fighter();
    // The potion affects only the tag Player, so without this tag the touch would not heal.
    f->gameObject()->setTag("Player");
    // 60 of the 100 points go, which leaves the 40 checked below.
    hit(f, "Pelvis", 60);
    engine::Vec3 pelvis = part(f, "Pelvis")->transform()->position();

    // Hanging beside the fighter it does nothing; moved onto the pelvis, the touch heals.
    engine::Ref<engine::GameObject> potion = item("HealthItem", {pelvis.x + 300, pelvis.y}, true);
    frames(3);
    EXPECT_FLOAT_EQ(f->health->currentHealth, 40.0f);
    // Moved through its body, so the physics finds the overlap in its next steps.
    potion->getComponent<engine::Rigidbody2D>()->setPosition({pelvis.x, pelvis.y});
    frames(3);
    EXPECT_FLOAT_EQ(f->health->currentHealth, 100.0f);
    EXPECT_FALSE(potion) << "claimed items go";
}

TEST_F(FieldItemsTest, HealthItemCollectedByAProjectileIsClaimedForItsFighter) {
    StickmanArcherCharacter* f = fighter();
    hit(f, "Pelvis", 70);
    engine::GameObject* potion = item("Potion", {50, 50}, true);
    auto* healer = potion->getComponent<HealthItemController>();
    EXPECT_TRUE(collect(f, potion));
    // No frame has passed since the collection. The potion is only marked for destruction, so its
    // component can still be read.
    EXPECT_EQ(healer->owner.get(), f->gameObject());
    EXPECT_FLOAT_EQ(f->health->currentHealth, 100.0f);
    EXPECT_TRUE(potion->isDestroyPending());
    // The canvas stands in as a second claimant, and the refusal shows that the first claim holds.
    EXPECT_FALSE(healer->setOwner(canvas)) << "claimed once";

    // A collider without a fighter above it leaves the item where it is.
    engine::GameObject* other = item("Lonely", {50, 50}, true);
    other->getComponent<HealthItemController>()->onHealthItemCollide(other, canvas->getComponent<engine::Collider2D>());
    auto* rock = rectChild("Rock", canvas, {5, 5})->addComponent<engine::BoxCollider2D>();
    other->getComponent<HealthItemController>()->onHealthItemCollide(other, rock);
    EXPECT_FALSE(other->isDestroyPending());
    EXPECT_FALSE(other->getComponent<HealthItemController>()->owner);
}

TEST_F(FieldItemsTest, CollectedItemsTakeEffectByTheirNameOrGoToThePanel) {
    struct Case {
        const char* name;
        bool taken;
    };
    // The names differ in case and in what surrounds the key word, such as the (Clone) ending, so
    // a match has to ignore both. Rock contains none of the key words and must be refused.
    const Case cases[] = {
        {"ShieldItem(Clone)", true}, {"HEALTH", true}, {"freezeBox", true}, {"SuperArrow", true}, {"Rock", false}};
    // Five names in two modes give ten runs, each with fighters of its own.
    for (bool toPanel : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (toPanel ? " to the panel" : " at once"));
            FighterOptions o;
            o.forceUseItem = !toPanel;
            StickmanArcherCharacter* f = fighter(o);
            hit(f, "Pelvis", 50);
            FighterOptions e;
            // The second fighter, on layer 16, is the one a freeze item has to strike.
            e.layer = 16;
            StickmanArcherCharacter* enemy = fighter(e);
            engine::GameObject* panel = toPanel ? rectChild("Panel", canvas, {10, 10}) : nullptr;
            if (panel) panel->addComponent<ItemPanelController>();
            engine::Ref<engine::GameObject> it = item(c.name, {20, 20});

            EXPECT_EQ(collect(f, it.get()), c.taken);
            // Lets a freeze take hold and a used item finish its removal before the checks.
            frames(1);
            std::string lower = c.name;
            // The cast to unsigned char matters because tolower is undefined for negative values.
            for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            bool applied = !toPanel && c.taken;
            // All four effects are checked in every run, so an item that also set off a wrong
            // effect would fail.
            EXPECT_EQ(f->activeShield() != nullptr, applied && lower.find("shield") != std::string::npos);
            EXPECT_EQ(f->health->currentHealth == 100.0f, applied && lower.find("health") != std::string::npos);
            EXPECT_EQ(enemy->freeze(), applied && lower.find("freeze") != std::string::npos);
            EXPECT_EQ(f->archer()->superArrow, applied && lower.find("superarrow") != std::string::npos ? 1 : 0);
            // Used items go; the panel keeps what it was handed; unknown ones stay on the field.
            EXPECT_EQ(static_cast<bool>(it), !applied);
            // The panel is null in the runs without one, and the item is null once used up.
            // Clearing the rest keeps the fighters of one run from being struck in the next.
            for (auto* go : {f->gameObject(), enemy->gameObject(), panel, it.get()})
                if (go) engine::destroy(go);
            frames(1);
        }
    }
}

TEST_F(FieldItemsTest, VideoItemDrawsOneOfFourEffects) {
    std::set<int> seen;
    // Tries up to 24 seeds and stops early once all four effects have been seen.
    for (std::uint32_t seed = 0; seed < 24 && seen.size() < 4; ++seed) {
        SCOPED_TRACE(seed);
        StickmanArcherCharacter* f = fighter();
        hit(f, "Pelvis", 50);
        FighterOptions e;
        e.layer = 16;
        StickmanArcherCharacter* enemy = fighter(e);
        engine::Ref<engine::GameObject> it = item("VideoItem", {20, 20});
        // Seeded just before the collection, so random numbers drawn while the fighters were made
        // cannot shift the result.
        engine::Random::seed(seed);
        EXPECT_TRUE(collect(f, it.get()));
        frames(1);
        EXPECT_FALSE(it);
        // Stored as whole numbers so that the sum below counts the effects. A sum of 1 rules out
        // both an item that did nothing and one that did two things.
        int effects[4] = {f->activeShield() != nullptr, f->health->currentHealth == 100.0f, enemy->freeze(),
                          f->archer()->superArrow == 1};
        EXPECT_EQ(effects[0] + effects[1] + effects[2] + effects[3], 1);
        for (int i = 0; i < 4; ++i)
            if (effects[i]) seen.insert(i);
        engine::destroy(f->gameObject());
        engine::destroy(enemy->gameObject());
        frames(1);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(FieldItemsTest, VideoItemWithoutForcedRewardOpensAHiddenPopupAndUsesTheItemUp) {
    auto popup = rectTemplate("VideoReward_T", {200, 200});
    popup->addComponent<VideoRewardController>();
    // The popup has to be registered under this name before the item is collected, since the name
    // is how it is found.
    engine::Resources::add<engine::GameObject>("VideoReward_T", std::move(popup));
    FighterOptions o;
    o.forceUseVideoReward = false;
    StickmanArcherCharacter* f = fighter(o);
    engine::GameObject* it = item("video", {20, 20});
    engine::LogCapture log;
    EXPECT_TRUE(collect(f, it));
    EXPECT_TRUE(log.contains("potentialVideoReward Load OK"));
    auto shown = childrenNamed(canvas, "VideoReward_T");
    // Guards the index below and shows that a single popup was made.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->activeSelf()) << "shown only after a successful video";
    EXPECT_TRUE(it->isDestroyPending());
}

class SpawnerTest : public FieldItemsTest {
protected:
    ItemSpawnController* spawner(float delayFirst, float delayMin = 2, float delayMax = 2) {
        engine::GameObject* go = rectChild("Spawner", canvas, {400, 20}, {0, 0});
        // Inactive while the delays and the item list are filled in, because the rhythm starts
        // with activation.
        go->setActive(false);
        go->transform()->setPosition({500, 600, 0});
        auto* s = go->addComponent<ItemSpawnController>();
        s->delayFirst = delayFirst;
        s->delayRangeMin = delayMin;
        s->delayRangeMax = delayMax;
        auto tmpl = rectTemplate("HealthItem", {30, 50});
        // An off-centre pivot, so that a drop placed by its pivot alone would miss the edge. The
        // corner checks catch that.
        tmpl->rectTransform()->setPivot({0.2f, 0.7f});
        tmpl->addComponent<engine::Rigidbody2D>()->setGravityScale(0);
        engine::Resources::add<engine::GameObject>("Test/HealthItem", std::move(tmpl));
        // The list points into the template held by the resources, so the template has to stay
        // registered as long as the spawner is in use.
        s->items = {engine::Resources::load<engine::GameObject>("Test/HealthItem")->rectTransform()};
        go->setActive(true);
        return s;
    }
    static std::vector<engine::GameObject*> drops(ItemSpawnController* s) {
        return childrenNamed(s->gameObject(), "HealthItem");
    }
};

TEST_F(SpawnerTest, NegativeFirstDelayDropsOnlyWhenAskedAndItemsLandOnTheTopEdge) {
    ItemSpawnController* s = spawner(-1);
    // With 2 s between drops, a running rhythm would have dropped something well within 6 s.
    seconds(6);
    EXPECT_TRUE(drops(s).empty());

    engine::Vec3 area[4];
    s->gameObject()->rectTransform()->getWorldCorners(area);
    // Twenty drops sample the random position along the edge, so one that sticks out at either end
    // is likely to be caught.
    for (int i = 0; i < 20; ++i) s->genNewItem();
    auto dropped = drops(s);
    ASSERT_EQ(dropped.size(), 20u);
    for (engine::GameObject* d : dropped) {
        // Corner 0 is the lower left and corner 2 the upper right. The item must lie between the
        // spawner's left and right ends, with its lower side on the spawner's upper edge.
        engine::Vec3 c[4];
        d->rectTransform()->getWorldCorners(c);
        EXPECT_GE(c[0].x, area[0].x - 1e-3);
        EXPECT_LE(c[2].x, area[2].x + 1e-3);
        EXPECT_NEAR(c[0].y, area[2].y, 1e-3);
    }

    // Stops the items already dropped along with the rhythm: their bodies leave the simulation,
    // and enableAll brings them back.
    s->stopAll();
    EXPECT_FALSE(s->playing);
    EXPECT_FALSE(dropped[0]->getComponent<engine::Rigidbody2D>()->simulated());
    s->enableAll();
    EXPECT_TRUE(s->playing);
    EXPECT_TRUE(dropped[0]->getComponent<engine::Rigidbody2D>()->simulated());
}

TEST_F(SpawnerTest, RefusedDropsInThePlayingSceneKeepTheRhythm) {
    engine::World::get().newEmptyScene("PlayingSceneRight");
    // The canvas from the set-up belongs to the earlier scene, so the spawner needs a new one in
    // this scene.
    canvas = testsupport::makeReferenceCanvas();
    // With a first delay of 1 s and 2 s between drops, the drops fall due at 1 s, 3 s and 5 s. The
    // one at 1 s is refused, and the refusal must neither shift nor stop the ones after it.
    ItemSpawnController* s = spawner(1, 2, 2);
    seconds(1.2f);
    EXPECT_TRUE(drops(s).empty()) << "the game is not under way";
    // A direct request is refused in the same way, with a null result instead of an item.
    EXPECT_EQ(s->genNewitem(s->items[0].get()), nullptr);
    PlayingSceneController::playing = true;
    seconds(1.5f); // 2.7 s
    EXPECT_TRUE(drops(s).empty()) << "the next drop is due at 3 s";
    seconds(0.5f); // 3.2 s
    EXPECT_EQ(drops(s).size(), 1u);

    // The spawner's own pause holds the rhythm until it resumes.
    s->playing = false;
    // This runs to about 6.2 s, past the drop due at 5 s, which must not appear during the pause.
    seconds(3.0f);
    EXPECT_EQ(drops(s).size(), 1u);
    s->playing = true;
    // The drop held back by the pause comes within two frames of resuming, not after another full
    // delay.
    frames(2);
    EXPECT_EQ(drops(s).size(), 2u);

    // A switched-off spawner stops; switched on again it waits its first delay anew.
    s->gameObject()->setActive(false);
    s->gameObject()->setActive(true);
    // 0.8 s is short of the first delay of 1 s, and the further 0.4 s makes 1.2 s and passes it.
    seconds(0.8f);
    EXPECT_EQ(drops(s).size(), 2u);
    seconds(0.4f);
    EXPECT_EQ(drops(s).size(), 3u);
}

} // namespace
} // namespace roottest
