// The quest window made from its authored template on a canvas built here: which row of a quest
// type shows, and reuse of the one window.
#include "support/game_setup.h"

#include "platform/assets/resources.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "shop/achievement_item_controller.h"
#include "shop/archievement_controller.h"
#include "shop/archievement_list.h"

#include <gtest/gtest.h>

#include <set>

using engine::PreferenceStore;

namespace {

// These index both the quest list and the window's rows, which follow the same order.
constexpr int kWeaponKill30 = 15; // both weapon-kill quests renew daily
constexpr int kWeaponKill100 = 16;

class QuestWindowTest : public testing::Test {
protected:
    // The world is reset before the canvas is made, since a reset would remove it. The clock is
    // fixed so that a claim stays "today" for the whole test.
    void SetUp() override {
        testsupport::installGameOnce();
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        engine::World::get().reset();
        engine::render::setDrawEveryFrame(false);
        engine::Resources::setStrict(true);
        PreferenceStore::close();
        engine::Clock::setFixedNow(engine::Clock::ticksFromDate(2026, 12, 27, 15));
        ArchievementList::resetStatics();
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::setStrict(false);
        engine::Clock::useRealClock();
        ArchievementList::resetStatics();
    }

    static void frames(int n) { engine::World::get().stepFrames(n); }
    // Marks the quest as claimed today straight in the list, without the window and without
    // reaching its target first, since the choice of row is all that is tested here.
    static void claim(int row) { ArchievementList::instance().archievements[row].script()->setPicked(); }
    static bool rowShown(ArchievementController* w, int row) { return w->achievements[row]->gameObject()->activeSelf(); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(QuestWindowTest, OfEachTypeTheFirstRowNotClaimedTodayShows) {
    struct Case {
        const char* what;
        std::set<int> claimed;
        bool first, second;
    } cases[] = {
        {"nothing claimed", {}, true, false},
        {"the first claimed today", {kWeaponKill30}, false, true},
        {"both claimed today", {kWeaponKill30, kWeaponKill100}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the store comes first: the quest list picks its claims up from there again
        // after resetStatics(), so resetting the statics alone would carry the previous case's
        // claims over.
        PreferenceStore::deleteAll();
        ArchievementList::resetStatics();
        // Claims are made before the window opens, so it has them when it first chooses its rows.
        for (int row : c.claimed) claim(row);
        ArchievementController* w = ArchievementController::showAchievementPopup();
        ASSERT_NE(w, nullptr);
        // Asserted before rows 15 and 16 are indexed, so that a short list stops the test instead
        // of being read past its end.
        ASSERT_EQ(w->achievements.size(), ArchievementList::kRowCount);
        frames(2);
        EXPECT_EQ(rowShown(w, kWeaponKill30), c.first);
        EXPECT_EQ(rowShown(w, kWeaponKill100), c.second);
        // An existing window would be reused by the next showAchievementPopup(), so it is
        // destroyed and a frame is run to let every case begin with a new one.
        engine::destroy(w->gameObject());
        frames(1);
    }
}

TEST_F(QuestWindowTest, TheWindowIsReusedBroughtToTheFrontAndClosesByItsAnimation) {
    ArchievementController* w = ArchievementController::showAchievementPopup();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gameObject()->parent(), canvas);
    frames(30);
    // Created after the window, this sibling stands in front of it. Without it the window would be
    // the last child anyway and the check for being moved to the front would prove nothing.
    engine::GameObject::create("Other", canvas, true);
    w->hide();
    frames(30);
    EXPECT_FALSE(w->gameObject()->activeSelf()) << "the closing animation ends in deactive";
    // The hidden window must come back as the same object; the count at the end, which includes
    // inactive ones, rules out a second copy beside it.
    EXPECT_EQ(ArchievementController::showAchievementPopup(), w) << "found while inactive";
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(canvas->child(canvas->childCount() - 1), w->gameObject()) << "moved in front";
    EXPECT_EQ(canvas->getComponentsInChildren<ArchievementController>(true).size(), 1u);
}

} // namespace
