#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"
#include "platform/input/input_script.h"
#include "platform/input/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::install();
        World::get().reset();
    }
    void TearDown() override { World::get().reset(); }
    void frame() { World::get().step(1.0f / 60.0f); }
};

class PauseListener : public Component {
public:
    std::vector<bool> seen;
    void onApplicationPause(bool p) override { seen.push_back(p); }
};

} // namespace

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

    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));

    Input::simulateTouchMove(3, {110, 190});
    Input::simulateTouchMove(3, {120, 180});
    frame();
    t = Input::getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vec2(20, -20));
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 180));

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
    frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputTest, MouseIsFingerZeroWithoutATouchDevice) {
    ASSERT_TRUE(Input::mouseCountsAsTouch());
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
    Input::simulateMouseButton(0, false);
    Input::simulateMouseButton(1, true);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::getMouseButtonDown(1));

    Input::setMouseCountsAsTouch(false);
    Input::simulateMouseButton(0, true);
    frame();
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::getMouseButton(0));
    Input::setMouseCountsAsTouch(true);
}

TEST_F(InputTest, BadTouchIndexIsLoggedAndEmpty) {
    LogCapture cap;
    Touch t = Input::getTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(std::isnan(t.position.x));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "no touch"));
}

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
    Screen::setDpi(0);
    EXPECT_GT(Screen::dpi(), 0.0f);
    LogCapture cap;
    Screen::setResolution(0, 100);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "refused"));
    Screen::setResolution(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    World::get().reset();
    EXPECT_EQ(Screen::width(), 1280);
}

TEST_F(InputTest, ScriptedInputByFrameAndTime) {
    auto file = std::filesystem::temp_directory_path() / "vc_input_script_test.json";
    {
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
    std::filesystem::remove(file);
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
    frame(); // 5
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Alpha1));
    frame(); // 6: released, and 0.1 s of game time has passed
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Alpha1));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(Input::applicationPaused());
    EXPECT_EQ(InputScript::pendingCount(), 0);
}

TEST_F(InputTest, ScriptThatIsNoListLoadsNothing) {
    LogCapture cap;
    EXPECT_FALSE(InputScript::loadText("{\"frame\": 1}"));
    EXPECT_FALSE(InputScript::load("/nonexistent/script.json"));
    EXPECT_EQ(InputScript::pendingCount(), 0);
    EXPECT_EQ(cap.count(LogLevel::Error), 2);
}
