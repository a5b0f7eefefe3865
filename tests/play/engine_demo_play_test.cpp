// The engine test screen played headless: the stick figure waving by its clip, a button that
// tints while pressed and counts clicks, and a rewarded video through the game's facade paying
// the screen's coin label — through direct input and through the program's own start-up path.
#include "app/command_line.h"
#include "app/startup.h"
#include "foundation/facade/global_function.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/render_module.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/service_overlay.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::services::AdsStandIn;

// Screen pixels (y up) of the controls: the canvas is 1280x720 canvas units on a 1280x720
// screen, its centre at (640, 360).
const engine::Vec2 kClickButton{970, 550};
const engine::Vec2 kVideoButton{970, 390};

struct Shot {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    /// Pixel at screen (x, y) with y up, as the input uses.
    const uint8_t* at(int x, int yUp) const { return &rgba[(static_cast<size_t>(h - 1 - yUp) * w + x) * 4]; }
    double darkFraction() const {
        size_t dark = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (std::max({rgba[i], rgba[i + 1], rgba[i + 2]}) < 70) ++dark;
        return static_cast<double>(dark) / (static_cast<double>(w) * h);
    }
};

class EngineDemoPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vc_demo_play_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::World::get().reset();
        setUpEngine(true, {}, dir_);
        GlobalFunction::resetForTests();
        engine::InputScript::clear();
        engine::Input::clear();
        // The test screen is no build scene; `--scene EngineDemo` adds it the same way.
        buildList_ = engine::Scenes::buildList();
        std::vector<std::string> withDemo = buildList_;
        withDemo.push_back("EngineDemo");
        engine::Scenes::setBuildList(withDemo);
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Scenes::setBuildList(buildList_);
        engine::InputScript::clear();
        engine::Input::clear();
        GlobalFunction::resetForTests();
        engine::PreferenceStore::close();
        std::filesystem::remove_all(dir_);
    }

    // Short ads keep the frames few: every frame is drawn in software at 1280x720.
    static constexpr double kLoadSeconds = 0.1;
    static constexpr double kVideoSeconds = 0.6;

    /// A fresh world with the test screen, its ads stand-in set up before the wrapper's first load.
    void loadDemo(AdsStandIn::Outcome outcome = AdsStandIn::Outcome::Rewarded) {
        engine::World::get().reset();
        engine::Input::clear();
        auto* ads = dynamic_cast<AdsStandIn*>(&engine::services::ads());
        ASSERT_NE(ads, nullptr) << "the ads stand-in serves the test screen";
        ads->setOutcome(outcome);
        ads->setLoadSeconds(kLoadSeconds);
        ads->setVideoSeconds(kVideoSeconds);
        ASSERT_TRUE(engine::Scenes::loadNow("EngineDemo"));
        ASSERT_EQ(engine::Scenes::activeName(), "EngineDemo");
        engine::World::get().stepFrames(1);
    }
    static void stepSeconds(double s) { engine::World::get().stepFrames(static_cast<int>(s * 60.0 + 0.5)); }
    static std::string label(const std::string& path) {
        engine::GameObject* go = engine::Scenes::find(path);
        engine::Text* t = go ? go->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<no label at ") + path + ">";
    }
    static float angleOf(const std::string& path) {
        engine::GameObject* go = engine::Scenes::find(path);
        if (!go) return NAN;
        float z = go->transform()->localEulerAngles().z;
        while (z > 180.0f) z -= 360.0f;
        while (z <= -180.0f) z += 360.0f;
        return z;
    }
    static Shot shoot() {
        Shot s;
        EXPECT_TRUE(engine::render::readPixels(s.rgba, s.w, s.h));
        EXPECT_EQ(s.w, 1280);
        EXPECT_EQ(s.h, 720);
        return s;
    }
    static void press(engine::Vec2 at) {
        engine::Input::simulateTouchDown(0, at);
        engine::World::get().stepFrames(2);
    }
    static void release() {
        engine::Input::simulateTouchUp(0);
        engine::World::get().stepFrames(2);
    }
    static void tap(engine::Vec2 at) {
        press(at);
        release();
    }

    std::filesystem::path dir_;
    std::vector<std::string> buildList_;
};

TEST_F(EngineDemoPlay, StickFigureWavesByItsLoopingClip) {
    loadDemo();
    // Both arms swing through the clip's range and come back after one loop of 1 s.
    float lowR = 1e9f, highR = -1e9f, lowL = 1e9f, highL = -1e9f;
    const float startR = angleOf("Canvas/Figure/ArmR");
    ASSERT_FALSE(std::isnan(startR));
    for (int i = 0; i < 60; ++i) {
        engine::World::get().stepFrames(1);
        lowR = std::min(lowR, angleOf("Canvas/Figure/ArmR"));
        highR = std::max(highR, angleOf("Canvas/Figure/ArmR"));
        lowL = std::min(lowL, angleOf("Canvas/Figure/ArmL"));
        highL = std::max(highL, angleOf("Canvas/Figure/ArmL"));
    }
    EXPECT_NEAR(lowR, 110.0f, 3.0f);
    EXPECT_NEAR(highR, 160.0f, 1.0f);
    EXPECT_NEAR(lowL, -40.0f, 1.0f);
    EXPECT_NEAR(highL, -15.0f, 3.0f);
    EXPECT_NEAR(angleOf("Canvas/Figure/ArmR"), startR, 3.0f) << "the clip loops";

    // The pose shows on the screen: the raised arm's pixels move between two moments.
    const float shoulderY = 360 - 107 + 130;
    auto armArea = [&](const Shot& s) {
        std::vector<uint8_t> area;
        for (int y = static_cast<int>(shoulderY); y < static_cast<int>(shoulderY) + 110; ++y)
            for (int x = 320; x < 430; ++x) area.push_back(s.at(x, y)[0]);
        return area;
    };
    const Shot a = shoot();
    stepSeconds(0.5);
    const Shot b = shoot();
    const std::vector<uint8_t> areaA = armArea(a), areaB = armArea(b);
    int changed = 0;
    for (size_t i = 0; i < areaA.size(); ++i)
        if (std::abs(areaA[i] - areaB[i]) > 60) ++changed;
    EXPECT_GT(changed, 200);
    // The head is a light disc above the torso, over the dark backdrop.
    const uint8_t* head = b.at(310, 360 - 107 + 178);
    EXPECT_GT(head[0], 200);
    EXPECT_GT(head[1], 200);
    const uint8_t* besideHead = b.at(310 + 60, 360 - 107 + 178);
    EXPECT_LT(besideHead[0], 100);
}

TEST_F(EngineDemoPlay, ButtonTintsWhilePressedAndCountsEachClick) {
    loadDemo();
    EXPECT_EQ(label("Canvas/ClickLabel"), "Clicks: 0");
    // A spot of the button clear of its caption.
    const int sx = 815, sy = 515;
    const uint8_t restG = shoot().at(sx, sy)[1];
    EXPECT_GT(restG, 120);

    press(kClickButton);
    EXPECT_LT(shoot().at(sx, sy)[1], restG - 40) << "darker while pressed";
    EXPECT_EQ(label("Canvas/ClickLabel"), "Clicks: 0") << "a press alone is no click";
    release();
    EXPECT_EQ(shoot().at(sx, sy)[1], restG);
    EXPECT_EQ(label("Canvas/ClickLabel"), "Clicks: 1");

    tap(kClickButton);
    EXPECT_EQ(label("Canvas/ClickLabel"), "Clicks: 2");
    // A touch that lands beside the button counts nothing.
    tap({kClickButton.x, kClickButton.y + 120});
    EXPECT_EQ(label("Canvas/ClickLabel"), "Clicks: 2");
}

TEST_F(EngineDemoPlay, PopupButtonOpensTheAnimatedPopup) {
    loadDemo();
    const int px = 335, py = 300; // inside the popup's panel, clear of its words
    EXPECT_LT(shoot().at(px, py)[0], 100);
    tap({970, 220});
    stepSeconds(0.4); // the show clip plays out
    engine::GameObject* popup = engine::Scenes::find("Canvas/DemoPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeInHierarchy());
    const Shot open = shoot();
    EXPECT_GT(open.at(px, py)[0], 200);
    EXPECT_GT(open.at(px, py)[1], 200);
}

TEST_F(EngineDemoPlay, RewardedVideoOverlayPaysTheCoinLabelOnlyWhenWatched) {
    struct Case {
        AdsStandIn::Outcome outcome;
        const char* coinsAfter;
    };
    const Case cases[] = {
        {AdsStandIn::Outcome::Rewarded, "10"},
        {AdsStandIn::Outcome::Closed, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        loadDemo(c.outcome);
        if (HasFatalFailure()) return;
        stepSeconds(kLoadSeconds + 0.05); // the wrapper's first video loads
        EXPECT_LT(shoot().darkFraction(), 0.05);
        EXPECT_EQ(label("Canvas/CoinPanel/CoinsLabel"), "0");

        tap(kVideoButton);
        stepSeconds(0.1);
        ASSERT_TRUE(engine::services::ServiceOverlay::current().visible);
        EXPECT_GT(shoot().darkFraction(), 0.8) << "the video covers the screen";
        EXPECT_EQ(label("Canvas/CoinPanel/CoinsLabel"), "0") << "nothing before the end";

        stepSeconds(kVideoSeconds);
        EXPECT_FALSE(engine::services::ServiceOverlay::current().visible);
        EXPECT_LT(shoot().darkFraction(), 0.05);
        EXPECT_EQ(label("Canvas/CoinPanel/CoinsLabel"), c.coinsAfter);
    }
}

TEST_F(EngineDemoPlay, SecondVideoPaysAgainAndAGoneScreenIsNotPaid) {
    loadDemo();
    // After each close the wrapper loads the next video.
    const double oneVideo = kLoadSeconds + 0.05 + kVideoSeconds + 0.05;
    stepSeconds(kLoadSeconds + 0.05);
    tap(kVideoButton);
    stepSeconds(oneVideo);
    EXPECT_EQ(label("Canvas/CoinPanel/CoinsLabel"), "10");
    tap(kVideoButton);
    stepSeconds(oneVideo);
    EXPECT_EQ(label("Canvas/CoinPanel/CoinsLabel"), "20");

    // Leaving the screen while a video plays: the wrapper lives on, the caller does not.
    tap(kVideoButton);
    ASSERT_TRUE(engine::services::ServiceOverlay::current().visible);
    engine::LogCapture log;
    ASSERT_TRUE(engine::Scenes::loadNow("Splash"));
    stepSeconds(kVideoSeconds + 0.05);
    EXPECT_FALSE(engine::services::ServiceOverlay::current().visible);
    EXPECT_TRUE(log.contains("caller is gone"));
    EXPECT_FALSE(log.contains("Demo video paid"));
}

TEST_F(EngineDemoPlay, StartUpPathPlaysTheDemoInputScript) {
    // The program as `--headless --scene EngineDemo --input-script ...` runs it: the script
    // clicks the button, watches a video (outcome "rewarded" from settings.json) and opens the
    // popup; the screenshot is taken while the video plays.
    const std::filesystem::path script = engine::Application::assetsDirectory() /
                                         "resources/Demo/EngineDemo.input.json";
    const std::filesystem::path shot = dir_ / "shot.png";
    CommandLine cl = CommandLine::parse({"--headless", "--scene", "EngineDemo", "--frames", "200", "--input-script",
                                         script.string(), "--data-dir", dir_.string(), "--screenshot", shot.string(),
                                         "--screenshot-at", "100"});
    ASSERT_TRUE(cl.error.empty()) << cl.error;
    engine::World::get().reset();
    engine::Scenes::setBuildList(buildList_); // the start-up path adds the scene itself
    engine::LogCapture log;
    ASSERT_EQ(runGame(cl), 0);
    EXPECT_TRUE(log.contains("Demo button clicked 1 time"));
    EXPECT_TRUE(log.contains("Demo video paid 10 coins; coins now 10"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);

    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png.good());
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(EngineDemoPlay, StartUpPathReportsAScreenshotThatWasNeverTaken) {
    const std::filesystem::path shot = dir_ / "shot.png";
    for (const char* at : {"0", "30"}) {
        SCOPED_TRACE(at);
        CommandLine cl = CommandLine::parse({"--headless", "--scene", "EngineDemo", "--frames", "20", "--data-dir",
                                             dir_.string(), "--screenshot", shot.string(), "--screenshot-at", at});
        ASSERT_TRUE(cl.error.empty()) << cl.error;
        engine::World::get().reset();
        engine::Scenes::setBuildList(buildList_);
        engine::LogCapture log;
        EXPECT_EQ(runGame(cl), 3);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, shot.string()));
        EXPECT_FALSE(std::filesystem::exists(shot));
    }
}

} // namespace
