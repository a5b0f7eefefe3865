/*
 * Checks keyframe curves, clips parsed from JSON, and the Animation component that blends clips
 * onto a hierarchy of GameObjects. Curve and clip parsing tests work on plain values, while the
 * player tests use a fixture and build objects first. A clip becomes a named state through
 * addClip, and its layer, weight, speed and time are then set on that state. A pose reaches the
 * transforms through sample(), which applies the states at their present times, or by stepping the
 * World, which also advances time, fires events and starts queued states. Transforms are therefore
 * read after one of those two calls.
 */
#include "anim_test_support.h"

#include "platform/anim/animation.h"
#include "platform/anim/animation_curve.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

using namespace engine;
using namespace animtest;

namespace {

TEST(AnimationCurveTest, HermiteSegmentsMatchHandComputedPoints) {
    // Keys (0, 0, out 2) and (2, 4, in 1): with s the segment fraction and dt = 2,
    // v = h00*0 + h10*dt*2 + h01*4 + h11*dt*1.
    AnimationCurve c({{0, 0, 0, 2}, {2, 4, 1, 0}});
    struct Case {
        float t, expected;
    } cases[] = {
        {0.5f, 1.09375f}, // s = 0.25: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
        {1.0f, 2.25f},    // s = 0.5: h10 = 0.125, h01 = 0.5, h11 = -0.125
        {1.5f, 3.28125f}, // s = 0.75: h10 = 0.046875, h01 = 0.84375, h11 = -0.140625
        {-1.0f, 0.0f},    // clamped before the first key
        {9.0f, 4.0f},     // and after the last
        {2.0f, 4.0f},
    };
    for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.t), k.expected, 1e-5f) << "t=" << k.t;

    // The tangents equal the slope of 10, so the cubic collapses to a straight line: 0.3 * 10 = 3.
    EXPECT_NEAR(AnimationCurve::linear(0, 0, 1, 10).evaluate(0.3f), 3.0f, 1e-5f);
    // At s = 0.25 this is 0.1875 - 0.03125 = 0.15625, times the rise of 10.
    EXPECT_NEAR(AnimationCurve::easeInOut(0, 0, 1, 10).evaluate(0.25f), 1.5625f, 1e-5f); // 3s^2 - 2s^3
    EXPECT_FLOAT_EQ(AnimationCurve::constant(0, 1, 7).evaluate(0.5f), 7.0f);
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1.0f), 0.0f);
    // An infinite tangent makes a step that holds the left key.
    AnimationCurve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
    // The left value holds right up to the next key, and the key's own time already belongs to the
    // new value.
    EXPECT_FLOAT_EQ(step.evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, ReadsBothJsonFormsAndRefusesMalformedKeys) {
    std::string error;
    AnimationCurve full;
    // Each key lists time, value, in tangent, out tangent. This is the hand-computed curve of the
    // test above with its keys reversed, so 2.25 at t = 1 also shows that the tangents moved with
    // their keys.
    ASSERT_TRUE(full.fromJson(nlohmann::json::parse(R"({"keys": [[2, 4, 1, 0], [0, 0, 0, 2]]})"), error));
    EXPECT_NEAR(full.evaluate(1.0f), 2.25f, 1e-5f); // keys sorted by time
    AnimationCurve flat;
    ASSERT_TRUE(flat.fromJson(nlohmann::json::parse("[[0, 0], [1, 10]]"), error));
    // Flat tangents give the ease-in-out shape, so the result is 1.5625 where straight
    // interpolation would give 2.5.
    EXPECT_NEAR(flat.evaluate(0.25f), 1.5625f, 1e-5f); // omitted tangents are flat
    // In turn: an object without "keys", a key with a time but no value, a time that is not a
    // number, and a root that is neither object nor array.
    for (const char* bad : {R"({"key": []})", "[[0]]", R"([["a", 1]])", "3"}) {
        // Starting from a valid curve makes a partial overwrite by a failed parse visible.
        AnimationCurve c = AnimationCurve::constant(0, 1, 3);
        EXPECT_FALSE(c.fromJson(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_FLOAT_EQ(c.evaluate(0.5f), 3.0f) << "a refused curve is left as it was";
    }
}

TEST(AnimationClipTest, JsonClipLogsAndSkipsBadEntries) {
    // The capture has to exist before parsing, since the messages are logged during fromJson.
    LogCapture log;
    auto clip = AnimationClip::fromJson("Bad", nlohmann::json::parse(R"({
        "wrapMode": "Loop",
        "curves": [{"path": "Arm", "property": "localRotation.z", "keys": [[0, 0], [0.5, 90]]},
                   {"path": "Arm", "property": "rotation.q", "keys": [[0, 0]]}],
        "events": [{"time": 0.75, "functionName": "hit", "argument": 3}, {"functionName": "noTime"}],
        "colour": 1})"));
    ASSERT_EQ(clip->bindings.size(), 1u);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    ASSERT_EQ(clip->events.size(), 1u);
    // The last key is at 0.5 and the surviving event at 0.75, and the later of the two sets the
    // length.
    EXPECT_FLOAT_EQ(clip->length, 0.75f) << "length covers keys and events when not given";
    EXPECT_TRUE(log.contains("rotation.q"));
    EXPECT_TRUE(log.contains("colour"));
    EXPECT_TRUE(log.contains("functionName"));
}

class ClipPlayerTest : public AnimFixture {};

TEST_F(ClipPlayerTest, LayeredStatesBlendByWeightWithRestValues) {
    GameObject* body = GameObject::create("Body");
    GameObject* arm = GameObject::create("Arm", body);
    GameObject* hand = GameObject::create("Hand", arm);
    GameObject* leg = GameObject::create("Leg", body);
    GameObject* head = GameObject::create("Head", body);
    // The rest values are non-zero so that their share in a blend can be seen. Leg should keep
    // part of its 20 degrees, while Head's 3 must vanish because its layer's weights leave nothing
    // over.
    leg->transform()->setLocalRotation(math::rotationZ(20));
    head->transform()->setLocalPosition({0, 3, 0});

    AnimationClip* pulling = linearClip("Pulling", "Arm", AnimatedProperty::LocalRotationZ, 0, 40);
    pulling->setCurve("Arm/Hand", AnimatedProperty::LocalRotationZ, AnimationCurve::linear(0, 0, 1, 90));
    AnimationClip* bowing = linearClip("Bowing", "Arm", AnimatedProperty::LocalRotationZ, 0, -60);
    AnimationClip* idle = linearClip("Idle", "Arm", AnimatedProperty::LocalRotationZ, 10, 10);
    idle->setCurve("Arm/Hand", AnimatedProperty::LocalRotationZ, AnimationCurve::constant(0, 1, 30));
    idle->setCurve("Leg", AnimatedProperty::LocalRotationZ, AnimationCurve::constant(0, 1, 50));
    AnimationClip* nodA = linearClip("NodA", "Head", AnimatedProperty::LocalPositionY, 40, 40);
    AnimationClip* nodB = linearClip("NodB", "Head", AnimatedProperty::LocalPositionY, 80, 80);

    auto* anim = body->addComponent<Animation>();
    anim->playAutomatically = false;
    // A null state stops the test here, before the lines below dereference the states by name.
    for (AnimationClip* c : {pulling, bowing, idle, nodA, nodB}) ASSERT_NE(anim->addClip(c, c->name()), nullptr);
    // Higher layers take their weight first and pass the remainder down, so Bowing comes before
    // Pulling, and Pulling before Idle on layer 0.
    anim->state("Bowing")->layer = 2;
    anim->state("Bowing")->weight = 0.75f;
    anim->state("Bowing")->speed = 0;
    anim->state("Pulling")->layer = 1;
    anim->state("Pulling")->speed = 0;
    anim->state("Idle")->weight = 0.1f;
    (*anim)["NodA"]->layer = 3;
    (*anim)["NodA"]->weight = 1.5f;
    (*anim)["NodB"]->layer = 3;
    (*anim)["NodB"]->weight = 0.5f;

    // These four sit on different layers, so none of the play calls stops another.
    anim->play("Idle");
    anim->play("Pulling");
    anim->play("Bowing");
    anim->play("NodA");
    (*anim)["NodB"]->enabled = true; // play() would stop NodA on the same layer
    // At the halfway point Bowing gives the arm -30, and Pulling gives it 20 and the hand 45. The
    // arm's blend is then -22.5 + 5 = -17.5.
    anim->state("Bowing")->setNormalizedTime(0.5f);
    anim->state("Pulling")->setNormalizedTime(0.5f);
    anim->sample();

    // Arm: layer 2 takes 0.75 of -30; layer 1 the remaining 0.25 of 20; nothing left for Idle.
    EXPECT_NEAR(angleOf(arm), turn(-17.5f), 1e-3f);
    // Hand: layer 1 takes it all (45); Idle on layer 0 gets nothing.
    EXPECT_NEAR(angleOf(hand), 45.0f, 1e-3f);
    // Leg: only Idle at 0.1 drives it; the rest keeps the rest angle 20.
    EXPECT_NEAR(angleOf(leg), 0.1f * 50 + 0.9f * 20, 1e-3f);
    // Head: weights 1.5 and 0.5 on one layer are normalised to 0.75 and 0.25.
    EXPECT_NEAR(head->transform()->localPosition().y, 50.0f, 1e-4f);

    // Stopping the angle layer hands the arm to the draw layer alone.
    anim->stop("Bowing");
    anim->sample();
    // Pulling is still at its midpoint and now receives the full weight: 0.5 * 40 = 20, with no
    // trace of the stopped state.
    EXPECT_NEAR(angleOf(arm), 20.0f, 1e-3f);
    EXPECT_TRUE(anim->isPlaying("Pulling"));
    EXPECT_FALSE(anim->isPlaying("Bowing"));
}

TEST_F(ClipPlayerTest, PlayStopsItsLayerAndQueuedStateWaitsForTheLayer) {
    GameObject* body = GameObject::create("Body");
    auto* anim = body->addComponent<Animation>();
    // Each clip drives its own axis, so Shot's final x can still be read after Idle has started.
    anim->addClip(linearClip("Shot", "", AnimatedProperty::LocalPositionX, 0, 5, 0.5f), "Shot");
    anim->addClip(linearClip("Idle", "", AnimatedProperty::LocalPositionY, 0, 1, 1.0f, WrapMode::Loop), "Idle");
    anim->addClip(linearClip("Draw", "", AnimatedProperty::LocalPositionZ, 0, 1, 1.0f), "Draw");
    anim->state("Draw")->layer = 1;

    anim->play("Idle");
    anim->play("Draw");
    anim->play("Shot");
    EXPECT_FALSE(anim->isPlaying("Idle")) << "same layer stopped";
    EXPECT_TRUE(anim->isPlaying("Draw")) << "other layer untouched";
    anim->playQueued("Idle");
    EXPECT_FALSE(anim->isPlaying("Idle"));

    // Shot lasts 0.5 seconds: 0.3 leaves it running, and the second step brings the total to 0.6,
    // past its end.
    World::get().stepSeconds(0.3f);
    EXPECT_TRUE(anim->isPlaying("Shot"));
    EXPECT_FALSE(anim->isPlaying("Idle"));
    World::get().stepSeconds(0.3f);
    EXPECT_FALSE(anim->isPlaying("Shot")) << "a Once clip stops at its end";
    EXPECT_TRUE(anim->isPlaying("Idle")) << "then the queued state starts";
    // The step overshoots the end, yet x is exactly 5, so the final pose is applied before the
    // state stops.
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 5.0f) << "the end pose of the finished clip stays";

    // With nothing else playing on its layer a queued state starts at once.
    anim->stop();
    EXPECT_TRUE(anim->playQueued("Shot"));
    EXPECT_TRUE(anim->isPlaying("Shot"));
    // An unknown name is reported through the return value.
    EXPECT_FALSE(anim->play("Missing"));
}

TEST_F(ClipPlayerTest, ClipEventsCallMethodsByNameAndFrozenPlayerStaysStill) {
    GameObject* popup = GameObject::create("Popup");
    auto* receiver = popup->addComponent<EventReceiver>();
    AnimationClip* hide = linearClip("Hide", "", AnimatedProperty::LocalScaleX, 1, 0, 0.5f);
    hide->addEvent({0.25f, "hit", ConstArg(7)});
    // This event lies exactly on the clip's end and must still fire before the state stops. The
    // next one is added out of time order.
    hide->addEvent({0.5f, "fullyHide", {}});
    hide->addEvent({0.4f, "nobodyHasThis", {}});
    auto* anim = popup->addComponent<Animation>();
    anim->clip = hide;
    anim->addClip(hide, "Hide");
    anim->play("Hide");

    // Capturing starts after the setup, so the warning count covers playback alone.
    LogCapture log;
    World::get().stepSeconds(1.0f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"hit7", "fullyHide"}));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "a missing receiver is reported once";

    // A switched-off player keeps its pose and time.
    popup->setActive(true);
    // The popup was left inactive by the first run, so it is reactivated before playing again. The
    // 0.1 seconds stay short of the first event at 0.25.
    anim->play("Hide");
    World::get().stepSeconds(0.1f);
    anim->setEnabled(false);
    float time = anim->state("Hide")->time;
    World::get().stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(anim->state("Hide")->time, time);
    // Disabling the component pauses the state without stopping it, so it still counts as playing.
    EXPECT_TRUE(anim->isPlaying("Hide"));
}

TEST_F(ClipPlayerTest, SwappingAClipKeepsTheStateSettingsTheCallerCopies) {
    // The weapon swap: read a state, remove its clip, add the new one under the same name and
    // give it back layer, weight, normalised time and speed; rewind puts every state at 0.
    GameObject* body = GameObject::create("Body");
    GameObject::create("Arm", body);
    auto* anim = body->addComponent<Animation>();
    anim->addClip(linearClip("BowA", "Arm", AnimatedProperty::LocalRotationZ, 0, 40), "Bowing");
    AnimationState* s = anim->state("Bowing");
    s->layer = 2;
    s->weight = 0.5f;
    s->speed = 0;
    anim->play("Bowing");
    s->setNormalizedTime(0.5f);
    // The settings are copied into locals before removeClip, because s refers to the state being
    // removed and is not used afterwards.
    int layer = s->layer;
    float weight = s->weight, norm = s->normalizedTime(), speed = s->speed;
    bool playing = anim->isPlaying("Bowing");
    anim->removeClip("Bowing");
    EXPECT_EQ(anim->state("Bowing"), nullptr);
    AnimationState* n = anim->addClip(linearClip("BowB", "Arm", AnimatedProperty::LocalRotationZ, 0, 80), "Bowing");
    n->layer = layer;
    n->weight = weight;
    n->setNormalizedTime(norm);
    n->speed = speed;
    // play() keeps the time restored above; if it restarted the state, the sample would read the
    // clip's start value of 0.
    if (playing) anim->play("Bowing");
    anim->sample();
    // The new clip gives 40 at its midpoint, and weight 0.5 mixes that with the rest angle 0 to
    // make 20. The old clip would have given 10.
    EXPECT_NEAR(angleOf(body->findChild("Arm")), 0.5f * 40, 1e-3f);
    anim->rewind();
    EXPECT_FLOAT_EQ(n->time, 0.0f);
}

TEST_F(ClipPlayerTest, ClipsLoadFromResourceFiles) {
    // The process id keeps test processes running at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("anim_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "resources" / "Clips");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. Its tangents match the slope, which makes x = 2t.
    std::ofstream(dir / "resources" / "Clips" / "Wave.anim.json")
        << R"({"length": 1, "wrapMode": "PingPong", "curves": [{"property": "localPosition.x", "keys": [[0, 0, 2, 2], [1, 2, 2, 2]]}]})";
    // The assets directory is global state. It is restored before ASSERT_TRUE, which returns from
    // the test on failure and would otherwise leave later tests pointing at the temporary
    // directory.
    auto previous = Application::assetsDirectory();
    Application::setAssetsDirectory(dir);
    Resources::clearCache();
    // The path is relative to the resources folder and leaves out the .anim.json ending.
    Ref<AnimationClip> clip = Resources::load<AnimationClip>("Clips/Wave");
    Application::setAssetsDirectory(previous);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
    GameObject* go = GameObject::create("Waver");
    auto* anim = go->addComponent<Animation>();
    anim->clip = clip;
    anim->addClip(clip, clip->name());
    anim->play();
    // With a length of 1, time 1.5 folds back to 0.5, so x = 2 * 0.5 = 1.
    anim->state(clip->name())->time = 1.5f; // ping-pong: half-way back
    anim->sample();
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-4f);
    // Clearing again keeps this clip from staying cached for later tests once its file is gone.
    Resources::clearCache();
    std::filesystem::remove_all(dir);
}

} // namespace
