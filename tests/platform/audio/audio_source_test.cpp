/*
 * Drives AudioSource on the null backend by stepping the world in fixed frames, then compares the
 * source's own state with the backend's records. played() lists the accepted play requests since
 * the last world reset, while activeVoices() counts what still sounds, so a finished clip leaves
 * the second but stays in the first. Time moves only through frames(), which makes the positions
 * and end points exact enough to check. Clips from makeClip belong to the fixture and outlive a
 * world reset; sources do not, so tests that reset in a loop build new ones.
 */
#include "audio_fixture.h"

#include "app/register_types.h"
#include "platform/assets/json_tree_loader.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/handheld.h"

#include <cmath>
#include <limits>

using namespace engine;
using audiotest::AudioTest;

namespace {

// 60 steps make one second, so 6 frames are 0.1 s; the frame counts in the tests are chosen to
// land clearly before or after a clip's end.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public AudioTest {
protected:
    // Registers the application's types, then lets the base class install audio and reset the
    // world, so each test begins with an empty record and no voices.
    void SetUp() override {
        registerAllTypes(TypeRegistry::instance());
        AudioTest::SetUp();
    }
    /// A source on a new object, holding `clip` but not playing it yet.
    AudioSource* addSource(AudioClip* clip, const std::string& objectName = "Speaker") {
        GameObject* go = GameObject::create(objectName);
        auto* source = go->addComponent<AudioSource>();
        // Set after the component was added, so adding it finds no clip to start. A test of
        // play-on-awake has to set up its source on an inactive object instead.
        source->setClip(clip);
        return source;
    }
    static void frames(int n) { World::get().stepFrames(n, kFrame); }
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthOnUnscaledTime) {
    // Sound runs on its own clock: pausing or slowing the game does not stretch it.
    for (float scale : {1.0f, 0.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        // Empties the played list as well; without it the size check below would fail on the
        // second pass.
        World::get().reset();
        Time::setTimeScale(scale);
        AudioSource* source = addSource(makeClip("twang", 0.25f));
        EXPECT_FALSE(source->isPlaying());
        source->play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(NullAudioBackend::activeVoices(), 1);
        frames(6);
        // Six steps give 0.1 s at time scales 0 and 0.5 too, so the position must come from the
        // unscaled step.
        EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
        frames(8); // 0.233 s
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(NullAudioBackend::activeVoices(), 1);
        frames(2); // 0.267 s
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->time(), 0.0f);
        // The frame hook let the ended voice go, without anyone asking the source.
        EXPECT_EQ(NullAudioBackend::activeVoices(), 0);
        ASSERT_EQ(played().size(), 1u);
        EXPECT_EQ(played()[0].clipName, "twang");
        EXPECT_FALSE(played()[0].oneShot);
        EXPECT_FALSE(played()[0].loop);
    }
}

TEST_F(AudioSourceTest, LoopPlaysOnUntilStoppedOrUnlooped) {
    AudioSource* source = addSource(makeClip("hum", 0.25f));
    source->setLoop(true);
    source->play();
    frames(40); // 0.667 s: the third pass
    EXPECT_TRUE(source->isPlaying());
    // makeClip rounds 0.25 s to 5513 samples, slightly more than 0.25 s. Two full passes are taken
    // off 0.667 s, which leaves about 0.167 s.
    EXPECT_NEAR(source->time(), std::fmod(40.0 / 60.0, 5513.0 / 22050.0), 1e-3);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_TRUE(played()[0].loop);

    // Ending the loop lets the pass under way finish (about 0.083 s are left of it).
    source->setLoop(false);
    // 0.05 s, still inside the remaining 0.083 s; the next three frames reach 0.1 s and pass the
    // end.
    frames(3);
    EXPECT_TRUE(source->isPlaying());
    frames(3);
    EXPECT_FALSE(source->isPlaying());

    source->setLoop(true);
    source->play();
    frames(2);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    // No frame has run since stop(), so the voice must be released by the call itself and not by
    // the frame hook.
    EXPECT_EQ(NullAudioBackend::activeVoices(), 0);
    // Restarting from the beginning: play while playing starts over.
    source->play();
    frames(3);
    source->play();
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    // Still one voice: the restart replaces the old one and does not add to it.
    EXPECT_EQ(NullAudioBackend::activeVoices(), 1);
}

TEST_F(AudioSourceTest, PausesHoldTheClock) {
    AudioSource* source = addSource(makeClip("creak", 0.4f));
    source->play();
    frames(6);
    source->pause();
    // A source paused by itself reports that it is not playing, although it keeps its position.
    // Under the listener's pause below it still reports playing.
    EXPECT_FALSE(source->isPlaying());
    // One second, far beyond the 0.4 s clip, so a clock that kept running would have ended it.
    frames(60);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    frames(12);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);

    // The listener's pause holds every source; the clip does not end meanwhile.
    AudioListener::setPause(true);
    frames(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    AudioListener::setPause(false);
    // 0.3 s plus 5 frames is 0.383 s, just inside the 0.4 s clip; two more frames reach 0.417 s.
    frames(5);
    EXPECT_TRUE(source->isPlaying());
    frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipOnEveryEnable) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        World::get().reset();
        GameObject* go = GameObject::create("Music");
        // The object is inactive while clip, loop and flag are set, so that the first enable
        // already sees all of them.
        go->setActive(false);
        auto* source = go->addComponent<AudioSource>();
        source->setClip(makeClip("theme", 1.0f));
        source->setLoop(true);
        source->setPlayOnAwake(playOnAwake);
        go->setActive(true);
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        EXPECT_EQ(played().size(), playOnAwake ? 1u : 0u);

        // Deactivating stops it; activating again starts it from the top.
        frames(10);
        go->setActive(false);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(NullAudioBackend::activeVoices(), 0);
        go->setActive(true);
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        EXPECT_EQ(played().size(), playOnAwake ? 2u : 0u);
        // Disabling the component alone must stop the sound as well, with its object still active.
        source->setEnabled(false);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, AuthoredSourceLoadsItsClipByNameAndPlaysWhenCloned) {
    JsonTreeLoader loader("audio test template");
    auto scratch = GameObject::createDetached("scratch");
    GameObject* templ = loader.buildObject(nlohmann::json::parse(R"({
        "name": "Bow",
        "components": [{"type": "AudioSource", "clip": {"asset": "shoot"}, "volume": 0.4,
                        "pitch": 1, "loop": true, "playOnAwake": true, "mute": false}]
    })"),
                                           scratch.get());
    ASSERT_NE(templ, nullptr);
    // The path root is set on the built tree before finish() is called, and the template is used
    // only once finish() has succeeded.
    loader.setPathRoot(templ);
    ASSERT_TRUE(loader.finish());
    auto* authored = templ->getComponent<AudioSource>();
    ASSERT_NE(authored, nullptr);
    EXPECT_FALSE(authored->isPlaying()); // a template never wakes
    EXPECT_TRUE(played().empty());

    // No play() follows: cloning wakes the copy, and its playOnAwake flag starts the clip.
    GameObject* clone = instantiate(templ);
    auto* source = clone->getComponent<AudioSource>();
    // Same object, not just the same name: the authored reference leads to the shared clip that
    // Resources hands out.
    EXPECT_EQ(source->clip().get(), Resources::load<AudioClip>("shoot").get());
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clipName, "shoot");
    EXPECT_FLOAT_EQ(played()[0].volume, 0.4f);
    EXPECT_TRUE(played()[0].loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreRecordedWithTheirScale) {
    AudioClip* shot = makeClip("shoot", 0.25f);
    AudioClip* thud = makeClip("arrowConnect", 0.15f);
    AudioSource* source = addSource(makeClip("hum", 1.0f), "Arrow");
    source->setVolume(0.4f);
    source->setLoop(true); // one-shots never loop
    source->playOneShot(shot, 0.5f);
    frames(3);
    source->playOneShot(thud);
    source->play();
    ASSERT_EQ(played().size(), 3u);
    EXPECT_EQ(played()[0].clipName, "shoot");
    // Source volume times the one-shot's scale: 0.4 × 0.5. The second one-shot passes no scale and
    // gets the plain 0.4.
    EXPECT_FLOAT_EQ(played()[0].volume, 0.2f);
    EXPECT_TRUE(played()[0].oneShot);
    EXPECT_FALSE(played()[0].loop);
    EXPECT_NEAR(played()[0].time, 0.0, 1e-9);
    EXPECT_EQ(played()[1].clipName, "arrowConnect");
    EXPECT_FLOAT_EQ(played()[1].volume, 0.4f);
    // The record holds the world time of the request, here three frames after the reset, and not a
    // position in the clip.
    EXPECT_NEAR(played()[1].time, 3.0 / 60.0, 1e-6);
    EXPECT_EQ(NullAudioBackend::activeVoices(), 3);

    // Restarting the main clip leaves the one-shots; each ends after its own length.
    source->play();
    EXPECT_EQ(NullAudioBackend::activeVoices(), 3);
    frames(10); // shoot at 0.217 s, thud at 0.167 s
    // The thud has ended after 0.15 s; the shoot clip and the looping main clip remain. Three more
    // frames take the shoot clip to 0.267 s, past its 0.25 s.
    EXPECT_EQ(NullAudioBackend::activeVoices(), 2);
    frames(3);
    EXPECT_EQ(NullAudioBackend::activeVoices(), 1);
    source->stop();
    EXPECT_EQ(NullAudioBackend::activeVoices(), 0);

    // A one-shot alone keeps the source playing.
    source->playOneShot(thud);
    EXPECT_TRUE(source->isPlaying());
    // time() follows the main clip only, so it stays 0 while a one-shot sounds.
    EXPECT_EQ(source->time(), 0.0f);
    frames(10);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, RefusedPlayRequestsAreLoggedAndRecordNothing) {
    AudioClip* shot = makeClip("shoot", 0.25f);
    AudioSource* source = addSource(shot);
    // Needed for the empty record checked further down: enabling the source again while it still
    // holds `shot` would otherwise start it.
    source->setPlayOnAwake(false);
    {
        LogCapture log;
        source->playOneShot(nullptr);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "without a clip"));
    }
    source->setEnabled(false);
    {
        LogCapture log;
        source->play();
        source->playOneShot(shot);
        // One warning for each of the two refused calls; the message names the object, here
        // addSource's default name.
        EXPECT_EQ(log.count(LogLevel::Warning), 2);
        EXPECT_TRUE(log.contains("\"Speaker\""));
    }
    source->setEnabled(true);
    source->setClip(nullptr);
    source->play(); // no clip: nothing, quietly
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(played().empty());

    // Another clip stops the one that plays.
    source->setClip(shot);
    source->play();
    // The change stops the old clip at once, without a frame, and does not start the new one.
    source->setClip(makeClip("other", 1.0f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(NullAudioBackend::activeVoices(), 0);
}

TEST_F(AudioSourceTest, MasterVolumeAndMuteApplyToWhatIsHeard) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float master;
        float sourceVolume;
        float scale;
        bool mute;
        float heard;
        float masterAfter;
    };
    // What is heard is master × source volume × scale, or 0 when muted. Row three gives 0.5 × 0.8
    // × 0.5 = 0.2. Master 2 counts as 1, and -1 or NaN as 0; a source volume of 1.5 counts as 1,
    // and a negative scale gives silence.
    const Case cases[] = {
        {1.0f, 0.8f, 1.0f, false, 0.8f, 1.0f}, {0.5f, 0.8f, 1.0f, false, 0.4f, 0.5f},
        {0.5f, 0.8f, 0.5f, false, 0.2f, 0.5f}, {0.0f, 1.0f, 1.0f, false, 0.0f, 0.0f},
        {2.0f, 0.6f, 1.0f, false, 0.6f, 1.0f}, {-1.0f, 0.6f, 1.0f, false, 0.0f, 0.0f},
        {nan, 0.6f, 1.0f, false, 0.0f, 0.0f},  {1.0f, 1.5f, 1.0f, false, 1.0f, 1.0f},
        {1.0f, 0.8f, 1.0f, true, 0.0f, 1.0f},  {1.0f, 0.8f, -2.0f, false, 0.0f, 1.0f},
    };
    AudioSource* source = addSource(makeClip("click", 0.05f));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "master " << c.master << " volume " << c.sourceVolume << " scale " << c.scale
                                        << " mute " << c.mute);
        AudioListener::setVolume(c.master);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.masterAfter);
        source->setVolume(c.sourceVolume);
        source->setMute(c.mute);
        source->playOneShot(source->clip(), c.scale);
        ASSERT_FALSE(played().empty());
        // Muted and zero-volume requests are recorded too, with volume 0. The list grows with each
        // case, so the last entry is the one to check.
        EXPECT_NEAR(played().back().volume, c.heard, 1e-6f);
    }
    // A fresh world starts at full volume.
    World::get().reset();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioSourceTest, SourcesStopWithTheirObjectsAndClips) {
    // Held by the test and not by makeClip, so that it can be destroyed while a source plays it.
    auto clip = AudioClip::fromSamples("loop", 22050, 1, std::vector<float>(22050, 0.0f));
    AudioSource* doomed = addSource(clip.get(), "Doomed");
    doomed->setLoop(true);
    doomed->play();
    doomed->playOneShot(clip.get());
    AudioSource* kept = addSource(makeClip("theme", 1.0f), "Kept");
    kept->setLoop(true);
    kept->play();
    keepAcrossScenes(kept->gameObject());
    AudioSource* sceneMusic = addSource(makeClip("level", 1.0f), "Level");
    sceneMusic->setLoop(true);
    sceneMusic->play();
    // Lets the test ask after the scene change whether the source still exists; the raw pointer
    // could not tell.
    Ref<AudioSource> keptRef(kept);
    EXPECT_EQ(NullAudioBackend::activeVoices(), 4);

    destroy(doomed->gameObject());
    frames(1);
    // Four voices before: two of the doomed source (loop and one-shot), one each for the kept
    // source and the scene's. Destroying the object ends both of its own.
    EXPECT_EQ(NullAudioBackend::activeVoices(), 2);
    frames(30); // the frame hook must skip the dead source

    // A scene change stops the scene's sources; the kept one plays on.
    World::get().newEmptyScene("Next");
    frames(2);
    ASSERT_TRUE(keptRef);
    EXPECT_TRUE(keptRef->isPlaying());
    EXPECT_EQ(NullAudioBackend::activeVoices(), 1);

    // A clip asset that goes away ends what plays it.
    AudioSource* orphan = addSource(clip.get(), "Orphan");
    orphan->setLoop(true);
    orphan->play();
    // Destroys the clip under a looping source. After one frame the source must have stopped,
    // which leaves the kept source's voice.
    clip.reset();
    frames(1);
    EXPECT_FALSE(orphan->isPlaying());
    EXPECT_EQ(NullAudioBackend::activeVoices(), 1);
}

TEST_F(AudioSourceTest, VibrationIsCountedAndLogged) {
    LogCapture log;
    Handheld::vibrate();
    Handheld::vibrate();
    EXPECT_EQ(Handheld::vibrateCount(), 2);
    EXPECT_EQ(log.count(LogLevel::Info), 2);
    EXPECT_TRUE(log.contains(LogLevel::Info, "vibrate"));
    // The count belongs to the world's run, so a reset brings it back to 0.
    World::get().reset();
    EXPECT_EQ(Handheld::vibrateCount(), 0);
}

} // namespace
