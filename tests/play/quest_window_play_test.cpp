// The quest window as a player meets it on the authored start screen: the achievement button
// lights up once a reported quest is done, opens the window, which scrolls to the claimable row;
// the claim pays and the row gives way to the next quest of its type; the window closes and is
// reused.
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/render/render_module.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "shop/achievement_item_controller.h"
#include "shop/archievement_controller.h"
#include "shop/archievement_list.h"
#include "support/play_screen.h"
#include "support/play_test.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;
using testsupport::shown;
using testsupport::step;
using testsupport::tap;

constexpr int kTwoPlayer5 = 12;   // once a day, target 5, 300 coins
constexpr int kTwoPlayer20 = 13;  // per claim, target 20
constexpr int kHighScore2 = 6;    // once a day, target 2
constexpr int kHighScore10 = 7;   // per claim, target 10

class QuestWindowPlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        Resources::setStrict(true);
    }

    static ArchievementController* window() {
        auto all = Scenes::findObjectsOfType<ArchievementController>();
        return all.empty() ? nullptr : all.front();
    }
    static AchievementItemController* row(int id) {
        ArchievementController* w = window();
        if (!w || static_cast<size_t>(id) >= w->achievements.size()) return nullptr;
        return w->achievements[static_cast<size_t>(id)].get();
    }
    static GameObject* part(int id, const char* path) {
        AchievementItemController* r = row(id);
        return r ? r->gameObject()->findChild(path) : nullptr;
    }
    static std::string countText(int id) {
        GameObject* count = part(id, "Count");
        Text* t = count ? count->getComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : "<no count>";
    }
    static float fill(int id) {
        GameObject* top = part(id, "Count/Process/Top");
        return top ? top->getComponent<Image>()->fillAmount : -1.0f;
    }
    static Vec2 centreOf(GameObject* go) {
        RectTransform* r = go->rectTransform();
        return Vec2(r->transformPoint({r->rect().center(), 0}));
    }
    static bool inside(GameObject* inner, GameObject* outer) {
        Vec3 a[4], b[4];
        inner->rectTransform()->getWorldCorners(a);
        outer->rectTransform()->getWorldCorners(b);
        return a[0].y >= b[0].y - 1 && a[1].y <= b[1].y + 1;
    }
};

TEST_F(QuestWindowPlay, ReportedProgressLightsTheButtonTheWindowScrollsToItAndTheClaimPays) {
    ArchievementList& quests = ArchievementList::instance();
    // Two best scores yesterday... and today: the daily one claimed, the per-claim one twice.
    quests.addHighScoreArchievement(10);
    quests.archievements[kHighScore10].script()->setPicked();
    quests.addHighScoreArchievement(10);
    quests.archievements[kHighScore10].script()->setPicked();
    quests.archievements[kHighScore2].script()->setPicked();
    ASSERT_FALSE(quests.hasUnClaimedAchievement());
    // Five two-player games: a quest far down the list is done.
    for (int i = 0; i < 5; ++i) quests.addPlayTwoPlayerModeArchievement(1);

    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    step(3);
    EXPECT_TRUE(shown("Canvas/AchievementButton/HighLight"));

    tap("Canvas/AchievementButton");
    ASSERT_NE(window(), nullptr) << "the button opens the quest window";
    // The list grows open, then scrolls for a second.
    step(100);
    ArchievementController* w = window();
    GameObject* viewport = w->gameObject()->findChild("Panel/Scroll View/Viewport");
    ASSERT_NE(viewport, nullptr);
    EXPECT_TRUE(w->ScrollRect->enabled());
    EXPECT_LT(w->ScrollRect->verticalNormalizedPosition(), 0.9f) << "scrolled down to the claimable row";
    ASSERT_TRUE(row(kTwoPlayer5)->IsClaimable);
    EXPECT_TRUE(inside(row(kTwoPlayer5)->gameObject(), viewport)) << "the claimable row is in view";

    // One row per type: the daily best-score quest claimed today gives way to the per-claim one.
    EXPECT_FALSE(row(kHighScore2)->gameObject()->activeSelf());
    EXPECT_TRUE(row(kHighScore10)->gameObject()->activeSelf());
    EXPECT_EQ(countText(kHighScore10), "<color=\"#00ffff\">2</color>/3");
    EXPECT_EQ(fill(kHighScore10), 0.0f);
    EXPECT_TRUE(part(kHighScore10, "Nonclaim")->activeSelf());
    EXPECT_EQ(countText(kTwoPlayer5), "<color=\"#00ffff\">5</color>/5");
    EXPECT_EQ(fill(kTwoPlayer5), 1.0f);
    EXPECT_FALSE(row(kTwoPlayer20)->gameObject()->activeSelf());
    ASSERT_TRUE(render::saveScreenshot("/tmp/quest_window_play.png"));

    const int64_t coins = GamePref::getCoin();
    services::analytics().clearSentEvents();
    tap(centreOf(part(kTwoPlayer5, "Claim")));
    EXPECT_EQ(GamePref::getCoin() - coins, 300);
    EXPECT_FALSE(row(kTwoPlayer5)->gameObject()->activeSelf()) << "claimed today: the row hides";
    ASSERT_TRUE(row(kTwoPlayer20)->gameObject()->activeSelf()) << "the next quest of the type shows";
    EXPECT_EQ(countText(kTwoPlayer20), "<color=\"#00ffff\">0</color>/1");
    EXPECT_FALSE(shown("Canvas/AchievementButton/HighLight"));
    bool unlocked = false;
    for (const auto& e : services::analytics().sentEvents())
        if (e.name == services::AnalyticsService::EventUnlockAchievement && e.parameterName == "Unlock_Achievement" &&
            std::get<std::string>(e.value) == "PlayTwoPlayerModeArchievement5")
            unlocked = true;
    EXPECT_TRUE(unlocked);
    // A second press on the same spot pays nothing more.
    tap(centreOf(row(kTwoPlayer20)->gameObject()));
    EXPECT_EQ(GamePref::getCoin() - coins, 300);
    step(60);
    ASSERT_TRUE(render::saveScreenshot("/tmp/quest_window_claimed.png"));

    // Closing plays out and deactivates the window; the button reopens the same one.
    tap(centreOf(w->gameObject()->findChild("Panel/CloseButton")));
    step(30);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    tap("Canvas/AchievementButton");
    step(40);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(Scenes::findObjectsOfType<ArchievementController>().size(), 1u);
}

} // namespace
