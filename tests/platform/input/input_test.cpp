/*
 * Drives the input layer with simulated touches, mouse, keys and pauses, and checks what game code
 * reads back after each frame. A simulate call or a script event is followed by a frame() before
 * its effect is read, because phases and down/up edges are worked out per frame and last for one.
 * Scripts go through the same readers: loading fills a pending list, and stepping the world plays
 * the events whose frame or time has come. Input, Screen and InputScript are static, so the
 * fixture resets the world before and after each test.
 */
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"
#include "platform/input/input_script.h"
#include "platform/input/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::install();
        World::get().reset();
    }
    void TearDown() override { World::get().reset(); }
    // Advances one frame of 1/60 s. The scripted test counts on this length: six calls make 0.1 s.
    void frame() { World::get().step(1.0f / 60.0f); }
};

// Records the argument of each pause callback in order, so a test can check both how many calls
// came and which way each one went.
class PauseListener : public Component {
public:
    std::vector<bool> seen;
    void onApplicationPause(bool p) override { seen.push_back(p); }
};

} // namespace

// Finger id 3 sits at index 0: getTouch takes a position in the current list, not a finger id.
TEST_F(InputTest, TouchPhasesAndEdgesLastOneFrame) {
    Input::simulateTouchDown(3, {100, 200});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::getTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vec2(100, 200));
    // The primary touch is also the mouse.
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));

    // With no new event the touch goes from Began to Stationary, and the button's down edge clears
    // while its held state stays.
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));

    // Two moves before one frame merge into a single Moved touch. The delta spans both: (120, 180)
    // - (100, 200) = (20, -20).
    Input::simulateTouchMove(3, {110, 190});
    Input::simulateTouchMove(3, {120, 180});
    frame();
    t = Input::getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vec2(20, -20));
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 180));

    // A lifted finger stays in the list for one frame as Ended, so the count is still 1 here and
    // drops to 0 on the frame after.
    Input::simulateTouchUp(3);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButtonUp(0));
}

// Down and up both arrive before the first frame. The release is held over to the second frame, so
// code that polls once per frame sees both edges; applied together, the tap would leave no frame
// in which the key reads as held.
TEST_F(InputTest, TapWithinOneFrameIsStillSeenAsBeganThenEnded) {
    Input::simulateTouchDown(0, {5, 5});
    Input::simulateTouchUp(0);
    Input::simulateKeyDown(KeyCode::Escape);
    Input::simulateKeyUp(KeyCode::Escape);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, SecondFingerLeavesTheMouseAlone) {
    Input::simulateTouchDown(0, {10, 10});
    frame();
    // A finger that lands and moves before the same frame still reports Began, but already at its
    // latest position, (600, 600). The mouse stays with the primary finger at (10, 10).
    Input::simulateTouchDown(1, {500, 500});
    Input::simulateTouchMove(1, {600, 600});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(1).position, Vec2(600, 600));
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));
    // The primary finger lifts while the second stays: button 0 goes up.
    Input::simulateTouchUp(0);
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // The lifted finger was still listed as Ended in the frame before, so one more frame is needed
    // for the count to reach 1. The finger that stays does not take over the mouse: button 0
    // remains up.
    frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputTest, MouseIsFingerZeroWithoutATouchDevice) {
    ASSERT_TRUE(Input::mouseCountsAsTouch());
    // Moving without a pressed button creates no touch, but the position is kept: the later press
    // begins its touch at (40, 50).
    Input::simulateMouseMove({40, 50});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::simulateMouseButton(0, true);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(40, 50));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    Input::simulateMouseMove({60, 50});
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(20, 0));
    // Releasing button 0 and pressing button 1 before the same frame gives both edges in that
    // frame; neither hides the other.
    Input::simulateMouseButton(0, false);
    Input::simulateMouseButton(1, true);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::getMouseButtonDown(1));

    // With the setting off, a held button 0 still reads as a mouse button but puts nothing in the
    // touch list.
    Input::setMouseCountsAsTouch(false);
    Input::simulateMouseButton(0, true);
    frame();
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::getMouseButton(0));
    // The setting is static rather than part of the fixture, so the test puts it back itself.
    Input::setMouseCountsAsTouch(true);
}

// With no touches, index 0 is already out of range. The result is marked by finger id -1 and a NaN
// position; NaN never compares equal, even to itself, so the check has to use isnan.
TEST_F(InputTest, BadTouchIndexIsLoggedAndEmpty) {
    LogCapture cap;
    Touch t = Input::getTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(std::isnan(t.position.x));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "no touch"));
}

// Disabling a component does not stop the pause callback, but deactivating its object does: B
// hears the pause, C does not.
TEST_F(InputTest, PauseReachesEveryAwakeComponentOnActiveObjects) {
    auto* a = GameObject::create("A")->addComponent<PauseListener>();
    auto* disabled = GameObject::create("B")->addComponent<PauseListener>();
    disabled->setEnabled(false);
    auto* inactiveGo = GameObject::create("C");
    auto* hidden = inactiveGo->addComponent<PauseListener>();
    inactiveGo->setActive(false);
    Input::simulateAppPause(true);
    Input::simulateAppPause(true); // no change: no second call
    frame();
    EXPECT_TRUE(Input::applicationPaused());
    EXPECT_EQ(a->seen, std::vector<bool>{true});
    EXPECT_EQ(disabled->seen, std::vector<bool>{true});
    EXPECT_TRUE(hidden->seen.empty());
    Input::simulateAppPause(false);
    frame();
    EXPECT_EQ(a->seen, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, ScreenDefaultsAndRefusesZero) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_GT(Screen::dpi(), 0.0f);
    // A zero dpi does not take hold, so code that divides by dpi() keeps a positive value.
    Screen::setDpi(0);
    EXPECT_GT(Screen::dpi(), 0.0f);
    LogCapture cap;
    // One zero side refuses the whole size, so the width stays at 1280 instead of becoming 0.
    Screen::setResolution(0, 100);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "refused"));
    Screen::setResolution(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    // A resolution that was accepted lasts only until the world is reset, which brings back the
    // default width.
    World::get().reset();
    EXPECT_EQ(Screen::width(), 1280);
}

TEST_F(InputTest, ScriptedInputByFrameAndTime) {
    auto file = std::filesystem::temp_directory_path() / "vc_input_script_test.json";
    {
        // The inner block closes the stream, so the whole script is on disk before it is loaded.
        std::ofstream out(file);
        out << R"([
            {"frame": 2, "type": "touchDown", "id": 0, "x": 100, "y": 200},
            {"frame": 3, "type": "touchMove", "id": 0, "x": 150, "y": 200},
            {"frame": 4, "type": "touchUp", "id": 0},
            {"type": "bogus"},
            {"frame": 5, "type": "key", "key": "Alpha1"},
            {"time": 0.1, "type": "keyDown", "key": "Back"},
            {"frame": 9, "type": "pause", "paused": true}
        ])";
    }
    LogCapture cap;
    ASSERT_TRUE(InputScript::load(file));
    // The file can go at once: the events are already held in memory as the pending list.
    std::filesystem::remove(file);
    // Events are numbered from 0, so the bogus fourth entry is event 3. It alone is dropped,
    // leaving 6 of the 7 pending.
    EXPECT_TRUE(cap.contains(LogLevel::Error, "event 3 skipped"));
    EXPECT_EQ(InputScript::pendingCount(), 6);

    frame(); // 1
    EXPECT_EQ(Input::touchCount(), 0);
    frame(); // 2
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    frame(); // 3
    EXPECT_EQ(Input::getTouch(0).position, Vec2(150, 200));
    frame(); // 4
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    // A "key" event is a full press: down on its own frame, up on the next.
    frame(); // 5
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Alpha1));
    frame(); // 6: released, and 0.1 s of game time has passed
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Alpha1));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    // Frames 7, 8 and 9; the pause is due on the last of them, which empties the pending list.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(Input::applicationPaused());
    EXPECT_EQ(InputScript::pendingCount(), 0);
}

// An object instead of a list and an unreadable path both fail, each with exactly one logged
// error, hence the count of 2.
TEST_F(InputTest, ScriptThatIsNoListLoadsNothing) {
    LogCapture cap;
    EXPECT_FALSE(InputScript::loadText("{\"frame\": 1}"));
    EXPECT_FALSE(InputScript::load("/nonexistent/script.json"));
    EXPECT_EQ(InputScript::pendingCount(), 0);
    EXPECT_EQ(cap.count(LogLevel::Error), 2);
}

TEST_F(InputTest, HostileScriptFilesAreRefusedWithoutBlockingOrGrowing) {
    auto dir = std::filesystem::temp_directory_path() / ("vc_hostile_scripts_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto fifo = dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0); // opening it to read would wait for a writer for ever
    auto big = dir / "big.json";
    {
        std::ofstream out(big, std::ios::binary);
        std::string line = R"({"frame": 1, "type": "key", "key": "Space"},)"
                           "\n";
        out << "[";
        // Writes whole lines until more than 16 << 20 = 16,777,216 bytes are out, then closes the
        // list without a trailing comma. The result is valid JSON, so only its size can be the
        // reason for refusal.
        for (size_t written = 0; written <= (16u << 20); written += line.size()) out << line;
        out << R"({"frame": 1, "type": "key", "key": "Space"}])";
    }
    struct Case {
        std::filesystem::path file;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/zero", "not a regular file"}, {fifo, "not a regular file"},          {dir, "not a regular file"},
        {big, "larger than 16 MB"},          {dir / "missing.json", "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // A new capture for each case keeps an earlier case's message from satisfying this check.
        LogCapture cap;
        EXPECT_FALSE(InputScript::load(c.file));
        EXPECT_TRUE(cap.contains(LogLevel::Error, c.message));
        EXPECT_EQ(InputScript::pendingCount(), 0);
    }
    // Input goes on as before.
    Input::simulateKeyPress(KeyCode::Space);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    std::filesystem::remove_all(dir);
}

TEST_F(InputTest, ScriptEventsOutOfRangeAreSkippedAndTheRestPlays) {
    struct Case {
        const char* event;
        const char* message;
    };
    const Case cases[] = {
        {R"({"frame": 1e300, "type": "key", "key": "Alpha1"})", "\"frame\" must be a whole number"},
        {R"({"frame": -1, "type": "key", "key": "Alpha1"})", "\"frame\" must be a whole number"},
        {R"({"frame": 2.5, "type": "key", "key": "Alpha1"})", "\"frame\" must be a whole number"},
        {R"({"frame": "soon", "type": "key", "key": "Alpha1"})", "\"frame\" must be a whole number"},
        {R"({"time": 1e300, "type": "key", "key": "Alpha1"})", "\"time\" must be a number"},
        {R"({"time": -0.5, "type": "key", "key": "Alpha1"})", "\"time\" must be a number"},
        {R"({"frame": 1, "type": "touchDown", "id": 1e300, "x": 1, "y": 1})", "\"id\" must be a whole number"},
        {R"({"frame": 1, "type": "touchDown", "id": 0, "x": 1e300, "y": 1})", "\"x\" must be a number"},
        {R"({"frame": 1, "type": "mouseButton", "button": 99, "down": true})", "\"button\" must be a whole number"},
    };
    std::string text = "[";
    // The bad events come first, so the position of each in the array is also the event number in
    // its log message. The valid event goes last, which shows that loading carries on past every
    // skipped one.
    for (const auto& c : cases) text += std::string(c.event) + ",";
    text += R"({"frame": 3, "type": "key", "key": "Space"}])";
    LogCapture cap;
    ASSERT_TRUE(InputScript::loadText(text));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].event);
        EXPECT_TRUE(cap.contains(LogLevel::Error, "event " + std::to_string(i) + " skipped: " + cases[i].message));
    }
    EXPECT_EQ(InputScript::pendingCount(), 1);
    // Checks that no bad event was clamped into range and played: no Alpha1, no touch and no
    // button 0 on any frame, and Space only on frame 3, where the valid event put it.
    for (int f = 1; f <= 3; ++f) {
        frame();
        EXPECT_FALSE(Input::getKeyDown(KeyCode::Alpha1));
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::getMouseButtonDown(0));
        EXPECT_EQ(Input::getKeyDown(KeyCode::Space), f == 3);
    }
    EXPECT_EQ(InputScript::pendingCount(), 0);
}

TEST_F(InputTest, ScriptTimesAreMetOnTheFrameThatReachesThem) {
    // Five frames of 0.01 s reach 0.05 s, though five float deltas add up to a hair less.
    ASSERT_TRUE(InputScript::loadText(R"([{"time": 0.05, "type": "key", "key": "Space"}])"));
    // Checks each frame, so an event that fires early on frame 4 fails as surely as one that slips
    // to frame 6.
    for (int f = 1; f <= 5; ++f) {
        World::get().step(0.01f);
        EXPECT_EQ(Input::getKeyDown(KeyCode::Space), f == 5) << "frame " << f;
    }
}
