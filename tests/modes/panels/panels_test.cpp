// The back key reaching one panel, the pause panel's frozen time, the score label and the
// count-up clock.
#include "support/game_setup.h"

#include "modes/countup_controller.h"
#include "modes/escape_detector.h"
#include "modes/pause_menu_controller.h"
#include "modes/score_bar_controller.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Text;
using engine::Time;
using engine::World;

namespace {

// Tries small panel components one by one in an otherwise empty world: the routing of the back key
// through EscapeDetector's static list, the time scale held by the pause panel, the score label
// and the count-up clock. The list and the time scale belong to the whole process, so setup and
// teardown both reset them; otherwise a test that stops halfway could leave time frozen or an old
// panel listening. Where fields must be set first, the object is built inactive and then
// activated, since its components start work at that moment. Time moves only when a test steps the
// World.
class PanelsTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        EscapeDetector::resetStatics();
        Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        World::get().reset();
        EscapeDetector::resetStatics();
        Time::setTimeScale(1.0f);
    }
    void frame() { World::get().step(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A press takes two frames, so one that lingers is caught as well: in the second frame it
    // would reach the panel below the one that has just closed.
    void pressBack() {
        Input::simulateKeyPress(KeyCode::Escape);
        frame();
        frame(); // the key goes up again
    }

    /// A panel whose detector counts the presses it got and, when `closes`, hides its panel.
    struct Panel {
        GameObject* go = nullptr;
        EscapeDetector* detector = nullptr;
        int heard = 0;
    };
    // The panel starts inactive, so its detector has its order before it enters the list, and the
    // test decides in which sequence the panels are enabled.
    Panel& makePanel(const std::string& name, int order, bool closes = true) {
        Panel& p = panels.emplace_back();
        p.go = GameObject::create(name);
        p.go->setActive(false);
        p.detector = p.go->addComponent<EscapeDetector>();
        p.detector->invokeOrder = order;
        GameObject* go = p.go;
        p.detector->onEscape.add([&p, go, closes] {
            ++p.heard;
            if (closes) go->setActive(false);
        });
        return p;
    }
    // Reads the names through go, so it may not be called after a panel object was destroyed; the
    // test that destroys one looks at the single counter instead.
    std::vector<std::pair<std::string, int>> heardCounts() const {
        std::vector<std::pair<std::string, int>> out;
        for (const Panel& p : panels) out.emplace_back(p.go->name(), p.heard);
        return out;
    }
    // A deque because its elements stay where they are when more are appended; makePanel hands out
    // references and its listeners keep them, which a growing vector would break.
    std::deque<Panel> panels;
};

using Heard = std::vector<std::pair<std::string, int>>;

TEST_F(PanelsTest, BackKeyClosesTheTopPanelOnlyAndTheNextPressTheOneBelow) {
    // The top panel updates first, so without care the press would also reach the panel below
    // once the top one has closed.
    Panel& top = makePanel("Pause", 5);
    Panel& below = makePanel("Popup", 0);
    top.go->setActive(true);
    below.go->setActive(true);
    // The order 5 wins over 0 although the popup was enabled later.
    ASSERT_EQ(EscapeDetector::top(), top.detector);

    frames(3);
    EXPECT_EQ(heardCounts(), (Heard{{"Pause", 0}, {"Popup", 0}})) << "nothing without the key";

    pressBack();
    EXPECT_EQ(heardCounts(), (Heard{{"Pause", 1}, {"Popup", 0}}));
    EXPECT_FALSE(top.go->activeSelf());
    EXPECT_TRUE(below.go->activeSelf());

    pressBack();
    EXPECT_EQ(heardCounts(), (Heard{{"Pause", 1}, {"Popup", 1}}));

    pressBack();
    EXPECT_EQ(heardCounts(), (Heard{{"Pause", 1}, {"Popup", 1}})) << "no panel left to close";
    // A closed panel takes its detector out of the list, which is why the third press reached
    // nobody.
    EXPECT_TRUE(EscapeDetector::escapers.empty());
}

TEST_F(PanelsTest, AmongEqualOrdersThePanelEnabledLastHearsTheKey) {
    Panel& first = makePanel("First", 2, false);
    Panel& second = makePanel("Second", 2, false);
    Panel& low = makePanel("Low", 1, false);
    first.go->setActive(true);
    second.go->setActive(true);
    low.go->setActive(true);
    pressBack();
    // Second beats First as the later of the two with order 2. Low was enabled last of all, but
    // its order 1 keeps it below both.
    EXPECT_EQ(heardCounts(), (Heard{{"First", 0}, {"Second", 1}, {"Low", 0}}));

    // Enabling again puts a detector behind the others of its order.
    first.detector->setEnabled(false);
    first.detector->setEnabled(true);
    pressBack();
    EXPECT_EQ(heardCounts(), (Heard{{"First", 1}, {"Second", 1}, {"Low", 0}}));

    // A disabled or destroyed detector leaves the list.
    first.detector->setEnabled(false);
    pressBack();
    EXPECT_EQ(heardCounts(), (Heard{{"First", 1}, {"Second", 2}, {"Low", 0}}));
    engine::destroy(second.go);
    frame();
    pressBack();
    EXPECT_EQ(low.heard, 1);
    // First is disabled and Second destroyed; neither may leave an empty entry behind.
    ASSERT_EQ(EscapeDetector::escapers.size(), 1u);
    EXPECT_EQ(EscapeDetector::escapers[0].get(), low.detector);
}

TEST_F(PanelsTest, PausePanelFreezesGameTimeWhileShown) {
    GameObject* panel = GameObject::create("PausePanel");
    panel->setActive(false);
    panel->addComponent<PauseMenuController>();
    frame();
    double before = Time::time();

    panel->setActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    frames(10);
    // Compared exactly, as ten frames at scale 0 must add nothing at all.
    EXPECT_DOUBLE_EQ(Time::time(), before);

    panel->setActive(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    frames(10);
    EXPECT_GT(Time::time(), before);

    panel->setActive(true);
    // Destroyed while still active, so this time no setActive(false) gives the time scale back;
    // the going of the panel has to do it, or the next scene would stand still.
    engine::destroy(panel);
    frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a panel that goes while shown lets time run";
}

TEST_F(PanelsTest, ScoreLabelSetsAndAddsAndMayStayHidden) {
    struct Case {
        bool hide;
        std::string authored;
        int init; // -1: no initValue
        int add;
        std::string shown;
    };
    // The sum starts from initValue where one is given (7 + 2 = 9), otherwise from the authored
    // label (12 + 3 = 15). The last row adds 1 to the largest int and must stay there instead of
    // wrapping to a negative number.
    const std::vector<Case> cases = {
        {false, "0", 7, 2, "9"},
        {true, "0", 7, 2, "9"},
        {false, "12", -1, 3, "15"},
        {false, "", -1, 4, "4"},    // no number yet: counts from 0
        {false, "abc", -1, 1, "1"}, // damaged label: counts from 0
        {false, "0", 2147483647, 1, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authored + " + " + std::to_string(c.add));
        GameObject* bar = GameObject::create("Score");
        // HideScore has to be set before activation, because the label is already shown or hidden
        // by then, without waiting for a frame.
        bar->setActive(false);
        auto* text = GameObject::create("Value", bar)->addComponent<Text>();
        text->setText(c.authored);
        auto* score = bar->addComponent<ScoreBarController>();
        score->HideScore = c.hide;
        bar->setActive(true);
        EXPECT_EQ(score->text.get(), text);
        EXPECT_EQ(text->enabled(), !c.hide) << "hidden from creation on";
        if (c.init >= 0) score->initValue(c.init);
        score->addScore(c.add, {100.0f, 50.0f});
        EXPECT_EQ(text->text, c.shown);
        EXPECT_EQ(text->enabled(), !c.hide);
        engine::destroy(bar);
        frame();
    }
}

TEST_F(PanelsTest, ScoreLabelWithoutItsValueChildIsLoggedAndHarmless) {
    engine::LogCapture log;
    GameObject* bar = GameObject::create("Score");
    auto* score = bar->addComponent<ScoreBarController>();
    // Both calls run with no label bound and must simply do nothing to it.
    score->initValue(3);
    score->addScore(1, {0, 0});
    EXPECT_FALSE(score->text);
    EXPECT_TRUE(log.contains("Value"));
}

TEST_F(PanelsTest, ClockReadsMinutesAndSecondsOfTheTime) {
    // Whole hours are dropped, so 3725 s (1 h 2 min 5 s) reads 02:05. The fraction is cut off, as
    // 5.4 reads 5, except just below a whole second, where 59.9996 reads 01:00.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "00:00"},    {5.4f, "00:05"},    {59.9996f, "01:00"}, {61.0f, "01:01"},
        {3599.0f, "59:59"}, {3725.0f, "02:05"}, {-5.0f, "00:-05"},
    };
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(CountupController::secondsToString(seconds), shown) << seconds;

    engine::LogCapture log;
    EXPECT_EQ(CountupController::secondsToString(std::numeric_limits<float>::quiet_NaN()), "00:00");
    EXPECT_EQ(CountupController::secondsToString(std::numeric_limits<float>::infinity()), "00:00");
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

TEST_F(PanelsTest, ClockCountsGameOrRealTimeAndRefreshesItsLabelEveryFifthOfASecond) {
    auto makeClock = [](bool gameTime) {
        GameObject* go = GameObject::create("Clock");
        go->setActive(false);
        auto* clock = go->addComponent<CountupController>();
        clock->useTimeScale = gameTime;
        clock->text = engine::Ref<Text>(go->addComponent<Text>());
        // A text the clock does not write itself, so its first write can be seen.
        clock->text->setText("--");
        go->setActive(true);
        return clock;
    };
    CountupController* game = makeClock(true);
    CountupController* real = makeClock(false);
    EXPECT_FLOAT_EQ(game->currentTime, 0.0f) << "not a number until created";
    frame();
    EXPECT_EQ(game->text->text, "00:00") << "written before the first frame";

    World::get().stepSeconds(2.5f);
    EXPECT_NEAR(game->currentTime, 2.5f, 0.02f);
    EXPECT_EQ(game->text->text, "00:02");

    Time::setTimeScale(0.0f);
    // Sixty frames are one real second: the real clock goes from 2.5 to 3.5 while the game clock
    // stays at 2.5.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(game->currentTime, 2.5f, 0.02f) << "game time stands still";
    EXPECT_NEAR(real->currentTime, 3.5f, 0.05f) << "real time runs on";
    EXPECT_EQ(real->text->text, "00:02") << "the label waits for game time";
    Time::setTimeScale(1.0f);
    // Thirteen frames are about 0.217 s of game time, just over the fifth of a second between two
    // refreshes. The real clock then stands near 3.7 and its label catches up to 00:03.
    frames(13);
    EXPECT_EQ(real->text->text, "00:03");

    game->stopCount();
    float stoppedAt = game->currentTime;
    std::string label = game->text->text;
    World::get().stepSeconds(1.5f);
    EXPECT_FLOAT_EQ(game->currentTime, stoppedAt);
    EXPECT_EQ(game->text->text, label);

    // This also sets the stopped clock going again, so half a second later it stands at 60.5.
    game->resetTime(60.0f);
    World::get().stepSeconds(0.5f);
    EXPECT_NEAR(game->currentTime, 60.5f, 0.02f);
    EXPECT_EQ(game->text->text, "01:00");
}

TEST_F(PanelsTest, AnAuthoredStartTimeIsKept) {
    GameObject* go = GameObject::create("Clock");
    go->setActive(false);
    auto* clock = go->addComponent<CountupController>();
    // Set before activation; the clock starts from 0 only when it was given no time.
    clock->currentTime = 90.0f;
    clock->text = engine::Ref<Text>(go->addComponent<Text>());
    go->setActive(true);
    frame();
    EXPECT_EQ(clock->text->text, "01:30");
}

} // namespace
