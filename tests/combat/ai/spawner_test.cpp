// The spawner of computer archers: the first clone's weapon and free place, the next clone 2 s
// after a death, the weapon table, the extra-health switch, and walkers going back and forth
// between the two points of "StickmanMovePoint".
#include "combat/control/duel_fixture.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Builds a spawner in code, lets it run for a few frames and reads the outcome back from its child
// list. The template is child 0, and whatever fighters stand beside it follow in the order they
// were added, so the tests pick clones by index. spawner() makes the object, clones() lists the
// active fighters below it and overlaps() compares their world rectangles. The base fixture
// supplies the canvas, spawn(), step() and kill().
class Spawner : public duel::DuelTest {
protected:
    /// A 600 x 200 spawner at `centre` whose template (100 x 180) is a spawn point, kept inactive.
    AutomaticSpawnController* spawner(Vec2 centre,
                                      const std::function<void(AutomaticSpawnController&)>& configure = {}) {
        GameObject* go = GameObject::create("Spawner", canvas, true);
        // Held inactive while it is put together, so that the size, the template and the settings
        // from `configure` are all in place before the controller first becomes active.
        go->setActive(false);
        go->rectTransform()->setSizeDelta({600, 200});
        go->transform()->setPosition({centre, 0});
        // Must be the first child: clones() skips index 0, and the guide test reaches the template
        // through child(0).
        GameObject* templ = GameObject::create("Computer", go, true);
        templ->rectTransform()->setSizeDelta({100, 180});
        templ->setActive(false);
        auto* updater = templ->addComponent<StickmanUpdater>();
        updater->watchRight = false;
        updater->normalType = false;
        auto* s = go->addComponent<AutomaticSpawnController>();
        // Runs after the template and the controller exist but before activation. The callback may
        // therefore add children or components that the spawner has to find when it starts.
        if (configure) configure(*s);
        go->setActive(true);
        return s;
    }

    static bool overlaps(RectTransform* a, RectTransform* b) {
        Vec3 ca[4], cb[4];
        a->getWorldCorners(ca);
        b->getWorldCorners(cb);
        // Corner 0 serves as the lower left and corner 2 as the upper right, which holds for
        // unrotated, unmirrored rectangles. The comparisons are inclusive, so two rectangles that
        // merely share an edge count as overlapping.
        return ca[2].x >= cb[0].x && cb[2].x >= ca[0].x && ca[2].y >= cb[0].y && cb[2].y >= ca[0].y;
    }

    /// Active clones below the spawner (the template excluded).
    static std::vector<StickmanUpdater*> clones(AutomaticSpawnController* s) {
        std::vector<StickmanUpdater*> out;
        // Children without a StickmanUpdater, such as the walkers' path object, are passed over. A
        // dead fighter that is still active is listed.
        for (int i = 1; i < s->gameObject()->childCount(); ++i)
            if (auto* u = s->gameObject()->child(i)->getComponent<StickmanUpdater>())
                if (u->gameObject()->activeSelf()) out.push_back(u);
        return out;
    }
};

TEST_F(Spawner, RespawnsTwoSecondsAfterADeathAtAFreePlace) {
    AutomaticSpawnController* s = spawner({640, 300});
    // A fighter already standing in the left half of the spawner's rectangle.
    StickmanUpdater* blocker = spawn("StickmanArcher", {0, 0}, false, false, {}, s->gameObject());
    blocker->rectTransform()->setSizeDelta({250, 200});
    // The spawner spans x 340 to 940. A blocker 250 wide centred at 465 covers 340 to 590, which
    // leaves 350 units for a clone 100 wide.
    blocker->transform()->setPosition({340 + 125, 300, 0});
    step(2);
    std::vector<StickmanUpdater*> first = clones(s);
    ASSERT_EQ(first.size(), 2u); // the blocker and the first clone
    // The blocker was added under the spawner before any frame ran, so it comes first in child
    // order and the clone second.
    StickmanUpdater* clone = first[1];
    EXPECT_EQ(clone->stickmanName, WeaponPref::weapons()[0].resourceName);
    ASSERT_TRUE(clone->stickman);
    EXPECT_EQ(s->currentStickman.get(), clone->transform());
    EXPECT_FALSE(overlaps(clone->rectTransform(), blocker->rectTransform()));
    RectTransform* area = s->gameObject()->rectTransform();
    Vec3 ac[4], cc[4];
    area->getWorldCorners(ac);
    clone->rectTransform()->getWorldCorners(cc);
    // The clone's whole width has to lie inside the spawner, not just its centre; the small slack
    // absorbs float rounding.
    EXPECT_GE(cc[0].x, ac[0].x - 1e-3f);
    EXPECT_LE(cc[2].x, ac[2].x + 1e-3f);

    int died = 0, after = 0;
    StickmanArcherCharacter* reported = nullptr;
    s->dieEvent.add([&](StickmanArcherCharacter* who) {
        ++died;
        reported = who;
    });
    // Adds the current value of `died` instead of counting calls, which makes the order visible:
    // run before dieEvent it would add 0, run after it adds 1.
    s->onAStickmanDie.add([&] { after += died; });
    StickmanArcherCharacter* fighter = clone->stickman.get();
    kill(fighter);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(after, 1) << "onAStickmanDie follows dieEvent";
    EXPECT_EQ(reported, fighter);
    EXPECT_EQ(s->score, 1);
    // 1.9 s and then 0.2 s more bracket the 2 s delay from both sides, at 1.9 s and 2.1 s after
    // the death.
    World::get().stepSeconds(1.9f);
    EXPECT_EQ(clones(s).size(), 2u) << "no clone before 2 s";
    World::get().stepSeconds(0.2f);
    std::vector<StickmanUpdater*> now = clones(s);
    // The blocker, the dead first clone, which is still active, and the new clone, which is
    // therefore at index 2.
    ASSERT_EQ(now.size(), 3u);
    StickmanUpdater* next = now[2];
    EXPECT_EQ(s->currentStickman.get(), next->transform());
    EXPECT_TRUE(next->stickman);
    EXPECT_FALSE(overlaps(next->rectTransform(), blocker->rectTransform()));
}

TEST_F(Spawner, WeaponTableByDeaths) {
    // Scores 5 and 6 pin the first change of weapon, 50 and 51 the last. The row for 500 shows
    // that the final entry holds for large scores. The whole id list is compared, so its order and
    // the -1 count too.
    struct Case {
        int score;
        std::vector<int32_t> ids;
    } cases[] = {{0, {0}},      {5, {0}},      {6, {3}},      {11, {4}},     {16, {2}},     {21, {1}},  {26, {6, -1}},
                 {31, {8, -1}}, {36, {9, -1}}, {41, {7, -1}}, {46, {5, -1}}, {50, {5, -1}}, {51, {-1}}, {500, {-1}}};
    for (const Case& c : cases)
        EXPECT_EQ(AutomaticSpawnController::getAutomaticStickmanSpawnID(c.score), c.ids) << c.score;
}

TEST_F(Spawner, ExtraHealthSwitchesOnOnce) {
    AutomaticSpawnController* s = spawner({640, 300});
    EXPECT_TRUE(s->superHealth());
    EXPECT_FALSE(s->superHealth());
    // The scale sits on the template's updater and is exactly 1.5 after both calls, so the call
    // that returned false did not scale it again.
    EXPECT_FLOAT_EQ(s->automaticStickarcher->getComponent<StickmanUpdater>()->healthScale, 1.5f);
}

TEST_F(Spawner, WalkersGoBackAndForthBetweenTheirTwoPoints) {
    AutomaticSpawnController* s = spawner({640, 300}, [](AutomaticSpawnController& sp) {
        // Set through the callback because the flag and the path object have to exist before the
        // spawner is activated.
        sp.isStickmanMove = true;
        GameObject* path = GameObject::create("StickmanMovePoint", sp.gameObject(), true);
        GameObject* a = GameObject::create("A", path, true);
        GameObject* b = GameObject::create("B", path, true);
        // The two points lie 60 below and 60 above the path's origin, so one leg measures 120
        // units, which is one second of walking at 120 units/s.
        a->transform()->setLocalPosition({0, -60, 0});
        b->transform()->setLocalPosition({0, 60, 0});
    });
    step(2);
    std::vector<StickmanUpdater*> list = clones(s);
    ASSERT_EQ(list.size(), 1u);
    Transform* walker = list[0]->transform();
    auto* mover = walker->getComponent<MovableObject>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 120.0f);
    EXPECT_EQ(mover->loopType, LoopType::Yoyo);
    Transform* path = s->moveableStickmanPoint.get();
    ASSERT_NE(path, nullptr);
    // Read only after the clone exists, since the path is expected to stand at the walker's x by
    // then.
    float lowY = path->getChild(0)->position().y, highY = path->getChild(1)->position().y;
    float x = path->position().x;
    EXPECT_NEAR(x, walker->position().x, 1e-3f) << "the path stands where the walker does";

    // To the first point at 120 units/s, then along the path and back.
    float toFirst = std::fabs(walker->position().y - lowY) / 120.0f;
    // The extra 0.05 s is worth at most 6 units at this speed, so even a walker that has already
    // turned is within the 7 allowed.
    World::get().stepSeconds(toFirst + 0.05f);
    EXPECT_NEAR(walker->position().y, lowY, 7.0f);
    std::vector<float> ys;
    // Six seconds, about six legs. Each frame moves the walker 2 units, so a turn can fall between
    // two samples; the tolerance of 3 on the extremes covers that.
    for (int i = 0; i < 6 * 60; ++i) {
        step(1);
        ys.push_back(walker->position().y);
        EXPECT_NEAR(walker->position().x, x, 1e-3f);
    }
    auto [mn, mx] = std::minmax_element(ys.begin(), ys.end());
    EXPECT_NEAR(*mn, lowY, 3.0f);
    EXPECT_NEAR(*mx, highY, 3.0f);
    int turns = 0;
    // The product of two successive steps is negative just when the direction flips between them.
    // The loop starts at 2 because it needs three samples.
    for (size_t i = 2; i < ys.size(); ++i) turns += (ys[i] - ys[i - 1]) * (ys[i - 1] - ys[i - 2]) < 0;
    EXPECT_GE(turns, 4) << "120 units of path at 120 units/s turns about every second";

    // A death removes the walk.
    kill(list[0]->stickman.get());
    step(1);
    EXPECT_EQ(walker->getComponent<MovableObject>(), nullptr);
    float stopped = walker->position().y;
    // Half a second, in which a walker still under way would cover 60 units.
    step(30);
    EXPECT_FLOAT_EQ(walker->position().y, stopped);
}

TEST_F(Spawner, GuideClonesStayAtTheTemplatesPlaceWithoutTheComputer) {
    AutomaticSpawnController* s = spawner({640, 300}, [](AutomaticSpawnController& sp) {
        sp.forGuide = true;
        // The template is the only child at this point. Giving it the computer's controller makes
        // the later check meaningful: the clone has to lack a component that its template has.
        sp.gameObject()->child(0)->addComponent<AutomaticStickmanController>();
    });
    step(2);
    std::vector<StickmanUpdater*> list = clones(s);
    ASSERT_EQ(list.size(), 1u);
    Vec3 templ = s->automaticStickarcher->position();
    EXPECT_NEAR(list[0]->transform()->position().x, templ.x, 1e-3f);
    EXPECT_EQ(list[0]->getComponent<AutomaticStickmanController>(), nullptr);
    // Moves the clone well away first, so that the following check can pass only if
    // setOriginPosition() really brings it back.
    list[0]->transform()->setPosition({100, 100, 0});
    s->setOriginPosition();
    EXPECT_NEAR(list[0]->transform()->position().x, templ.x, 1e-3f);
}

} // namespace
