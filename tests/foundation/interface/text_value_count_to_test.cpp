// Counting labels: a count that speeds up, refreshes at most every 0.025 s of real time and
// ends on its target exactly, also while paused; a duration of 0; labels that show no number.
#include "interface_fixture.h"

#include "foundation/interface/text_value_count_to.h"

#include <string>
#include <vector>

using namespace ifacetest;

namespace {

class CountTest : public InterfaceTest {
protected:
    Text* label = nullptr;
    TextValueCountTo* counter = nullptr;

    void makeLabel(const std::string& shown) {
        Canvas* canvas = makeCanvas();
        GameObject* go = makeRect(canvas->gameObject(), "Coins", {0, 0}, {300, 80});
        label = go->addComponent<Text>();
        label->text = shown;
        counter = go->addComponent<TextValueCountTo>();
        frame(); // the counter finds its label before its first frame
    }
    /// Steps until the count is over (at most `limit` frames), recording every label change.
    std::vector<std::string> run(int limit) {
        std::vector<std::string> shown;
        std::string last = label->text;
        for (int i = 0; i < limit; ++i) {
            frame();
            if (label->text != last) shown.push_back(last = label->text);
        }
        return shown;
    }
};

} // namespace

TEST_F(CountTest, CountsTo600AndEndsExactlyThereAlsoWhilePaused) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        World::get().reset();
        Time::setTimeScale(scale);
        makeLabel("100");
        counter->newValueTo(600, 1.0f, 0.0f);
        std::vector<std::string> shown = run(75);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "600");
        EXPECT_EQ(counter->currentValue, 600.0);
        // At most one refresh per 0.025 s over 1 s (plus the final value), and more than a few.
        EXPECT_LE(shown.size(), 41u);
        EXPECT_GE(shown.size(), 10u);
        // The closing steps are large and may pass the target before the last frame lands on it.
        long long first = std::stoll(shown.front());
        EXPECT_GT(first, 100);
        EXPECT_LT(first, 200) << "starts slowly";
        for (const std::string& s : shown) {
            long long v = std::stoll(s);
            EXPECT_GE(v, 100);
            EXPECT_LE(v, 650);
        }
    }
}

TEST_F(CountTest, WaitsForItsDelayOnRealTime) {
    Time::setTimeScale(0.0f);
    makeLabel("10");
    counter->newValueTo(20, 0.5f, 0.5f);
    frames(25);
    EXPECT_EQ(label->text, "10") << "still waiting";
    frames(45);
    EXPECT_EQ(label->text, "20");
}

TEST_F(CountTest, ZeroDurationShowsTheValueAtOnce) {
    makeLabel("100");
    counter->newValueTo(250, 0.0f, 0.0f);
    frame();
    EXPECT_EQ(label->text, "250");
    // A later count starts from the value shown.
    counter->newValueTo(50, 0.2f, 0.0f);
    run(20);
    EXPECT_EQ(label->text, "50");
}

TEST_F(CountTest, LabelWithoutANumberCountsFromZero) {
    for (const char* shown : {"abc", "", "12x", "99999999999999999999"}) {
        SCOPED_TRACE(shown);
        World::get().reset();
        makeLabel(shown);
        LogCapture log;
        counter->newValueTo(40, 0.2f, 0.0f);
        frame();
        EXPECT_EQ(counter->currentValue, 0.0);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "not a whole number"));
        run(20);
        EXPECT_EQ(label->text, "40");
    }
}
