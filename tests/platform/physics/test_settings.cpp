// Physics settings read from the project settings: values that would stop or crawl the world
// are refused with a logged error and the defaults hold.
#include "physics_test.h"

#include <string>

using namespace engine;
using physicstest::PhysicsTest;

namespace {

// Each test here loads its own settings text, so the fixture loads the shared test settings again
// afterwards. Without that, a later test would run on whatever the last one left behind.
class PhysicsSettingsTest : public PhysicsTest {
protected:
    void TearDown() override {
        ProjectSettings::loadText(physicstest::kSettings);
        PhysicsTest::TearDown();
    }
};

TEST_F(PhysicsSettingsTest, OutOfRangeSettingsAreRefusedAndTheWorldRunsOnDefaults) {
    struct Case {
        const char* physics; // the "physics" object of the settings
        const char* logged;  // the setting the error names
    };
    const Case cases[] = {
        {R"({"unitsPerMeter": 1e-20})", "physics.unitsPerMeter"},
        {R"({"unitsPerMeter": 0})", "physics.unitsPerMeter"},
        {R"({"unitsPerMeter": -100})", "physics.unitsPerMeter"},
        {R"({"unitsPerMeter": 1e30})", "physics.unitsPerMeter"},
        {R"({"unitsPerMeter": "100"})", "physics.unitsPerMeter"},
        {R"({"unitsPerMeter": null})", "physics.unitsPerMeter"},
        {R"({"gravity": [0, -1e308]})", "physics.gravity"},
        {R"({"gravity": [1e308, 0]})", "physics.gravity"},
        {R"({"gravity": [0, -200000]})", "physics.gravity"},
        {R"({"gravity": [0, "down"]})", "physics.gravity"},
        {R"({"gravity": [0]})", "physics.gravity"},
        {R"({"gravity": {"x": 0, "y": -981}})", "physics.gravity"},
        {R"({"queriesHitTriggers": "yes"})", "physics.queriesHitTriggers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.physics);
        // Wraps the case into a whole settings document, such as {"physics": {"unitsPerMeter":
        // 0}}.
        ProjectSettings::loadText(std::string(R"({"physics": )") + c.physics + "}");
        // Opened before the reset and the first physics calls, so the error is counted whichever
        // of them reads the settings.
        LogCapture log;
        World::get().reset();
        GameObject* ball = object("Ball", {0, 0});
        body(ball);
        auto* shape = ball->addComponent<CircleCollider2D>();
        shape->setRadius(10);
        steps(50); // one second
        EXPECT_TRUE(log.contains(LogLevel::Error, c.logged));
        // One error for fifty steps: a refused value is reported once, not at each use.
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(Physics2D::unitsPerMeter(), 100.0f);
        EXPECT_EQ(Physics2D::gravity(), Vec2(0, -981));
        EXPECT_TRUE(Physics2D::queriesHitTriggers());
        // Half of g t², give or take the integrator.
        EXPECT_NEAR(ball->transform()->position().y, -490.5f, 15.0f);
    }
}

TEST_F(PhysicsSettingsTest, SaneSettingsAreTakenAsWritten) {
    // A matrix row may be written unsigned or signed: 4294967295 is 2^32 - 1 and -1 has the same
    // 32 bits, so both are taken without an error.
    ProjectSettings::loadText(R"({"physics": {"unitsPerMeter": 50, "gravity": [100, -500], "queriesHitTriggers": false},
                                   "collisionMatrix": [4294967295, -1, 0]})");
    LogCapture log;
    World::get().reset();
    EXPECT_EQ(Physics2D::unitsPerMeter(), 50.0f);
    EXPECT_EQ(Physics2D::gravity(), Vec2(100, -500));
    EXPECT_FALSE(Physics2D::queriesHitTriggers());
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    // Only -1 is a valid row. 4294967296 is one above the unsigned 32-bit range, -2147483649 one
    // below the signed range, and 1.5 is not whole, which makes the three errors.
    ProjectSettings::loadText(R"({"collisionMatrix": [-1, 4294967296, -2147483649, 1.5]})");
    World::get().reset();
    // The result is dropped; the call makes sure physics has used the new settings before the
    // errors are counted.
    Physics2D::unitsPerMeter();
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_TRUE(log.contains(LogLevel::Error, "collisionMatrix[1]"));
}

} // namespace
