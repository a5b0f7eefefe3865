// The sound side: the shared one-shot source, the music player's fades, the stored sound and
// vibration switches and the setting buttons that show them.
#include "foundation/sound/background_audio_controller.h"
#include "foundation/sound/setting_control_button.h"
#include "foundation/sound/setting_music_button.h"
#include "foundation/sound/sound_button_controller.h"
#include "foundation/sound/sound_controller.h"
#include "foundation/sound/sound_play.h"
#include "foundation/sound/vibrate_button_controller.h"
#include "foundation/sound/vibrate_pref.h"
#include "support/game_setup.h"
#include "wallet/game_pref.h"

#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/handheld.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::AudioListener;
using engine::GameObject;
using engine::NullAudioBackend;
using engine::PreferenceStore;
using engine::Ref;
using engine::World;

namespace {

// Exercises sound and music players, the stored sound, vibration and hand switches, and the panels
// that show them, with playback recorded by a null audio backend. Each test gets its own data
// directory and a real preference database, so a switch can be read back after the store is
// reopened. Time moves only through frames, in steps of 1/60 s, which lets the fades be checked at
// known points. The players are held in statics that outlive a world, so SetUp clears these, and
// the derived fixtures add a playing tune or a hand panel.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        savedDataDir = engine::Application::dataDirectory();
        // The process id keeps test programs running side by side out of each other's database.
        dataDir = fs::temp_directory_path() / ("vc-sound-" + std::to_string(getpid()));
        fs::remove_all(dataDir);
        engine::Application::setDataDirectory(dataDir);
        ASSERT_TRUE(PreferenceStore::open(dataDir / "p.db"));
        engine::Resources::setStrict(true);
        SoundController::resetStatics();
        BackgroundAudioController::resetStatics();
    }
    void TearDown() override {
        // Goes first, so that components shut down while the store and its directory still exist.
        World::get().reset();
        engine::Resources::setStrict(false);
        PreferenceStore::close();
        engine::Application::setDataDirectory(savedDataDir);
        fs::remove_all(dataDir);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().step(1 / 60.f);
    }
    /// A child with a button, as the setting panels have them.
    static GameObject* buttonChild(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::create(name, parent, true);
        go->addComponent<engine::Image>();
        go->addComponent<engine::Button>();
        return go;
    }
    // The object must carry a Button; the result of the lookup is not checked.
    static void press(GameObject* go) { go->getComponent<engine::Button>()->press(); }

    fs::path savedDataDir, dataDir;
};

TEST_F(SoundTest, SoundSwitchSetsTheMasterVolumeAndIsStored) {
    // An empty stored means the key is missing, which counts as on; of the stored numbers only 1
    // does.
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        if (c.stored) PreferenceStore::setInt("sound", *c.stored);
        else PreferenceStore::deleteKey("sound");
        // Neither 0 nor 1, so the volume check below proves that isSoundEnable itself applied the
        // switch to the listener.
        AudioListener::setVolume(0.5f);
        // 99 only labels the row without a stored value in a failure message.
        EXPECT_EQ(SoundButtonController::isSoundEnable(), c.on) << (c.stored ? *c.stored : 99);
        EXPECT_EQ(AudioListener::volume(), c.on ? 1.0f : 0.0f);
    }

    SoundButtonController::enableSound(false);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // A sound started now is heard at master volume 0.
    GameObject* go = GameObject::create("Speaker");
    auto* source = go->addComponent<engine::AudioSource>();
    // 800 samples at 8000 per second make a beep of 0.1 s.
    auto clip = engine::AudioClip::fromSamples("beep", 8000, 1, std::vector<float>(800, 0.1f));
    source->playOneShot(Ref<engine::AudioClip>(clip.get()));
    ASSERT_EQ(NullAudioBackend::played().size(), 1u);
    EXPECT_EQ(NullAudioBackend::played()[0].volume, 0.0f);
    source->stop();

    // The switch is in the database, not only in memory.
    PreferenceStore::close();
    ASSERT_TRUE(PreferenceStore::open(dataDir / "p.db"));
    // The default is the opposite of the expected value, so a key that was not written to the file
    // would fail here; the reads below follow the same pattern.
    EXPECT_EQ(PreferenceStore::getInt("sound", 1), 0);
    SoundButtonController::enableSound(true);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    PreferenceStore::close();
    ASSERT_TRUE(PreferenceStore::open(dataDir / "p.db"));
    EXPECT_EQ(PreferenceStore::getInt("sound", 0), 1);

    // Setting the audio alone leaves the stored switch.
    SoundButtonController::_enableAudio(false);
    // The listener goes silent while the stored 1 stays, so the next start would have sound again.
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(PreferenceStore::getInt("sound", 0), 1);
}

TEST_F(SoundTest, SoundToggleShowsTheStoredSwitchAndFlipsIt) {
    auto on = std::make_unique<engine::Sprite>();
    auto off = std::make_unique<engine::Sprite>();
    PreferenceStore::setInt("sound", 2); // anything but 1 is off
    GameObject* canvas = testsupport::makeReferenceCanvas();
    GameObject* go = GameObject::create("SoundToggle", canvas, true);
    // Kept inactive while it is wired, so the component first shows its state when both sprites
    // are already set.
    go->setActive(false);
    auto* image = go->addComponent<engine::Image>();
    go->addComponent<engine::Button>();
    auto* toggle = go->addComponent<SoundButtonController>();
    toggle->soundOn = Ref<engine::Sprite>(on.get());
    toggle->soundOff = Ref<engine::Sprite>(off.get());
    go->setActive(true);
    // Nothing assigned buttonImage; the component found the image on its own object.
    EXPECT_EQ(toggle->buttonImage.get(), image);
    // Activation alone brings the picture and the master volume in line with the stored switch.
    EXPECT_EQ(image->sprite.get(), off.get());
    EXPECT_EQ(AudioListener::volume(), 0.0f);

    press(go);
    EXPECT_EQ(image->sprite.get(), on.get());
    EXPECT_EQ(PreferenceStore::getInt("sound", 0), 1);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    press(go);
    EXPECT_EQ(image->sprite.get(), off.get());
    EXPECT_EQ(PreferenceStore::getInt("sound", 1), 0);

    // A clone listens to its own button only.
    GameObject* copy = engine::instantiate(go, canvas);
    // The store holds 0 after the second press, so this press switches the sound on through the
    // copy.
    press(copy);
    EXPECT_EQ(copy->getComponent<engine::Image>()->sprite.get(), on.get());
    EXPECT_EQ(image->sprite.get(), off.get()) << "the original shows the switch only when asked";
    toggle->updateUI();
    EXPECT_EQ(image->sprite.get(), on.get());
    World::get().reset(); // before the sprites of this test go
}

TEST_F(SoundTest, MusicSettingShowsOnOrOffAndSwitchesTheMasterSound) {
    GameObject* canvas = testsupport::makeReferenceCanvas();
    GameObject* panel = GameObject::create("Music", canvas, true);
    GameObject* onChild = buttonChild(panel, "ON");
    GameObject* offChild = buttonChild(panel, "OFF");
    panel->addComponent<SettingMusicButton>();
    // The panel picks its child when it starts, which takes a frame.
    frames(1);
    EXPECT_TRUE(onChild->activeSelf());
    EXPECT_FALSE(offChild->activeSelf());

    // Each child shows the current state and pressing it switches to the other one, so pressing
    // "ON" turns the sound off.
    press(onChild);
    EXPECT_FALSE(onChild->activeSelf());
    EXPECT_TRUE(offChild->activeSelf());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(PreferenceStore::getInt("sound", 1), 0);

    press(offChild);
    EXPECT_TRUE(onChild->activeSelf());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(PreferenceStore::getInt("sound", 0), 1);

    // A second panel opened later shows the switch as stored.
    SoundButtonController::enableSound(false);
    GameObject* other = GameObject::create("Music2", canvas, true);
    GameObject* otherOn = buttonChild(other, "ON");
    GameObject* otherOff = buttonChild(other, "OFF");
    other->addComponent<SettingMusicButton>();
    frames(1);
    EXPECT_FALSE(otherOn->activeSelf());
    EXPECT_TRUE(otherOff->activeSelf());
}

TEST_F(SoundTest, SharedOneShotSourceIsMadeOnceAndPlaysByName) {
    SoundController* sound = SoundController::i();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject()->name(), "Sound Controller");
    // Objects in the kept scene survive scene loads, so one source can serve the whole run.
    EXPECT_EQ(sound->gameObject()->scene(), World::get().keptScene());
    ASSERT_TRUE(sound->AudioSource);
    EXPECT_FALSE(sound->AudioSource->playOnAwake());
    EXPECT_EQ(SoundController::i(), sound);
    EXPECT_EQ(engine::Scenes::findObjectsOfType<SoundController>().size(), 1u);

    GameObject* go = GameObject::create("Player");
    auto* play = go->addComponent<SoundPlay>();
    play->PlaySound("click");
    play->PlaySound("no such sound");
    // Two calls but one recorded sound: the unknown name is passed over without playing.
    ASSERT_EQ(NullAudioBackend::played().size(), 1u);
    EXPECT_EQ(NullAudioBackend::played()[0].clipName, "click");
    EXPECT_TRUE(NullAudioBackend::played()[0].oneShot);
    EXPECT_TRUE(sound->AudioSource->isPlaying());

    // By name, as a button binding calls it.
    EXPECT_TRUE(play->typeInfo()->invoke(play, "PlaySound", engine::ConstArg(std::string("shoot"))));
    EXPECT_EQ(NullAudioBackend::played().size(), 2u);

    // Once its object is gone the next use makes a new one.
    World::get().reset();
    SoundController* again = SoundController::i();
    ASSERT_NE(again, nullptr);
    // A stale static would return the destroyed component here, which is what isAlive rules out.
    EXPECT_TRUE(again->isAlive());
    EXPECT_EQ(engine::Scenes::findObjectsOfType<SoundController>().size(), 1u);
}

// Adds the music player with a one-second tune already playing. The fixture owns the clip and the
// source only refers to it, so the clip has to outlive the world.
class MusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        music = BackgroundAudioController::i();
        ASSERT_NE(music, nullptr);
        ASSERT_TRUE(music->AudioSource);
        clip = engine::AudioClip::fromSamples("tune", 8000, 1, std::vector<float>(8000, 0.1f));
        music->AudioSource->setClip(Ref<engine::AudioClip>(clip.get()));
        music->AudioSource->play();
    }
    void TearDown() override {
        // The source must be gone before its clip is freed on the next line; the base class then
        // resets the world once more.
        World::get().reset();
        clip.reset();
        SoundTest::TearDown();
    }
    float volume() const { return music->AudioSource->volume(); }

    BackgroundAudioController* music = nullptr;
    std::unique_ptr<engine::AudioClip> clip;
};

TEST_F(MusicTest, PlayerComesFromTheTemplateAndLivesForTheRun) {
    EXPECT_EQ(music->gameObject()->name(), "Background Music(Clone)");
    EXPECT_EQ(music->gameObject()->scene(), World::get().keptScene());
    EXPECT_TRUE(music->AudioSource->loop());
    EXPECT_EQ(volume(), 0.0f) << "the template starts silent so the first start screen fades in";
    EXPECT_EQ(BackgroundAudioController::i(), music);
    Ref<GameObject> sceneObject(GameObject::create("Of the first scene"));
    World::get().requestSceneLoad("Next", -1, nullptr); // an empty scene replaces the first
    frames(1);
    // Shows that the first scene really was replaced; otherwise the player's survival would prove
    // nothing.
    ASSERT_FALSE(sceneObject);
    EXPECT_EQ(BackgroundAudioController::i(), music);
    EXPECT_TRUE(music->AudioSource->isPlaying());
}

TEST_F(MusicTest, FadesOverRealTimeToOnDuckedOrOff) {
    music->EnableSound(true);
    frames(9); // 0.15 s: half way
    // A fade lasts 0.3 s, so one frame moves the volume by about 0.056; the tolerance allows for
    // roughly one frame of offset.
    EXPECT_NEAR(volume(), 0.5f, 0.07f);
    // 9 + 12 = 21 frames are 0.35 s, just past the end of the fade.
    frames(12);
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    EXPECT_FALSE(music->TweenAction) << "a finished fade is gone";

    // Ducking runs on real time: the pause of the game does not hold it.
    engine::Time::setTimeScale(0);
    music->VolumeDown(true);
    // 20 frames are 0.33 s, enough for a whole fade; the later waits use the same length.
    frames(20);
    EXPECT_FLOAT_EQ(volume(), 0.3f);
    engine::Time::setTimeScale(1);

    // Off while ducked is silent; ducking again while off stays silent; on while ducked is 0.3.
    music->EnableSound(false);
    frames(20);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    // On and ducked are two separate switches: off gives 0 whatever the other says, and on gives
    // 0.3 when ducked or 1 when not.
    music->VolumeDown(true);
    frames(20);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    music->EnableSound(true);
    frames(20);
    // The duck requested while the music was off was remembered, so it comes back at 0.3 and not
    // at full volume.
    EXPECT_FLOAT_EQ(volume(), 0.3f);
    music->VolumeDown(false);
    frames(20);
    EXPECT_FLOAT_EQ(volume(), 1.0f);

    // The source plays on while silent: only its volume changes.
    music->EnableSound(false);
    frames(20);
    EXPECT_TRUE(music->AudioSource->isPlaying());
}

TEST_F(MusicTest, NewFadeReplacesTheRunningOneFromTheVolumeReached) {
    music->EnableSound(true);
    frames(9);
    // Kept as the start of the next fade; the two asserts make sure that the first one was really
    // cut off midway.
    float reached = volume();
    ASSERT_GT(reached, 0.3f);
    ASSERT_LT(reached, 0.7f);
    music->EnableSound(false);
    // Destruction waits for the end of the frame, so both fades exist for a moment, but only the
    // new one may still move the volume.
    EXPECT_EQ(music->gameObject()->getComponents<TweenAction>().size(), 2u) << "the old one goes at the frame's end";
    frames(1);
    EXPECT_EQ(music->gameObject()->getComponents<TweenAction>().size(), 1u);
    EXPECT_LE(volume(), reached) << "it fades down from where it was, never back up";
    frames(8);
    // 1 + 8 frames are half of the new fade, so a start at 0.5 should now be near 0.25.
    EXPECT_NEAR(volume(), reached * 0.5f, 0.08f);
    frames(12);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
}

TEST_F(MusicTest, DestroyedPlayerIsMadeAgain) {
    Ref<BackgroundAudioController> old(music);
    engine::destroy(music->gameObject());
    frames(1);
    // Checked before asking for the player again, so the one returned next must be a new object.
    EXPECT_FALSE(old);
    BackgroundAudioController* fresh = BackgroundAudioController::i();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isAlive());
    fresh->EnableSound(false);
    frames(20);
    // The new player has its own working source, and its fade runs to the end.
    EXPECT_EQ(fresh->AudioSource->volume(), 0.0f);
}

TEST_F(SoundTest, VibrationOnlyWhenSwitchedOn) {
    engine::Handheld::resetVibrateCount();
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{3, false}}) {
        if (c.stored) PreferenceStore::setInt("Vibrate", *c.stored);
        else PreferenceStore::deleteKey("Vibrate");
        // The counter keeps growing over the rows, so each row compares the difference: one
        // vibration when on, none when off.
        int before = engine::Handheld::vibrateCount();
        EXPECT_EQ(VibratePref::IsVibrate(), c.on);
        VibrateButtonController::Vibrate();
        EXPECT_EQ(engine::Handheld::vibrateCount() - before, c.on ? 1 : 0);
    }

    // The setting panel shows the switch when it opens and after each change.
    PreferenceStore::setInt("Vibrate", 0);
    GameObject* canvas = testsupport::makeReferenceCanvas();
    GameObject* panel = GameObject::create("Vibration", canvas, true);
    GameObject* onChild = buttonChild(panel, "ON");
    GameObject* offChild = buttonChild(panel, "OFF");
    auto* setting = panel->addComponent<VibrateButtonController>();
    // No frame is stepped before this check, so adding the component is enough to show the stored
    // switch.
    EXPECT_FALSE(onChild->activeSelf());
    EXPECT_TRUE(offChild->activeSelf());
    // The switch buttons call SetVibrate by name from the scene data.
    offChild->getComponent<engine::Button>()->onClick.bindings.push_back(
        {Ref<GameObject>(panel), "VibrateButtonController", "SetVibrate", engine::ConstArg(true), true});
    press(offChild);
    EXPECT_TRUE(VibratePref::IsVibrate());
    EXPECT_TRUE(onChild->activeSelf());
    EXPECT_FALSE(offChild->activeSelf());
    // A direct call updates both the store and the children, just as the button binding did.
    setting->SetVibrate(false);
    EXPECT_EQ(PreferenceStore::getInt("Vibrate", 1), 0);
    EXPECT_TRUE(offChild->activeSelf());
    int before = engine::Handheld::vibrateCount();
    VibrateButtonController::Vibrate();
    EXPECT_EQ(engine::Handheld::vibrateCount(), before);
}

// Adds a panel with one button per hand and resetScene switched on, so closing it after a change
// asks for a scene load. The tests look only at whether a load is pending.
class HandSettingTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // The one-player scenes are not built in this program; only the request is looked at.
        std::vector<std::string> scenes = engine::Scenes::buildList();
        // Both scene names join the build list, so that a request for either hand's scene can be
        // made.
        scenes.push_back("PlayingScene");
        scenes.push_back("PlayingSceneRight");
        engine::Scenes::setBuildList(scenes);
        canvas = testsupport::makeReferenceCanvas();
        panel = GameObject::create("HandPanel", canvas, true);
        left = buttonChild(panel, "HandLeft");
        right = buttonChild(panel, "HandRight");
        setting = panel->addComponent<SettingControlButton>();
        setting->resetScene = true;
        frames(1);
    }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    SettingControlButton* setting = nullptr;
};

TEST_F(HandSettingTest, ShowsTheStoredHandAndClosingWithoutAClickReloadsNothing) {
    EXPECT_TRUE(left->activeSelf()) << "left hand is the default";
    EXPECT_FALSE(right->activeSelf());
    // Showing the stored hand at start must not count as a change, or every closing would reload
    // the game.
    EXPECT_FALSE(setting->hasChanged);
    panel->setActive(false);
    EXPECT_FALSE(World::get().sceneLoadPending());
}

TEST_F(HandSettingTest, ClosingAfterAChangeReloadsTheGameForTheNewHand) {
    engine::Time::setTimeScale(0); // the settings open over a paused game
    press(left);                   // the left-hand button selects the right hand
    EXPECT_FALSE(GamePref::isLeftHand());
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_TRUE(setting->hasChanged);
    // Deactivating the panel is what triggers the reload; the press alone only stores the hand and
    // sets hasChanged.
    panel->setActive(false);
    EXPECT_TRUE(World::get().sceneLoadPending());
    // The pause is lifted together with the request, otherwise the new scene would start with time
    // standing still.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Cleared again, so that a later closing without a click does not ask for another load.
    EXPECT_FALSE(setting->hasChanged);
}

TEST_F(HandSettingTest, WithoutResetSceneOrWhenDestroyedNothingReloads) {
    setting->resetScene = false;
    // The hand does change here; it is the resetScene flag alone that holds the reload back.
    press(left);
    panel->setActive(false);
    EXPECT_FALSE(World::get().sceneLoadPending());

    panel->setActive(true);
    setting->resetScene = true;
    press(right); // back to the left hand
    EXPECT_TRUE(GamePref::isLeftHand());
    // resetScene is on and the hand was changed, so closing the panel would reload; destroying it,
    // as a scene change does, must not.
    engine::destroy(panel);
    frames(1);
    EXPECT_FALSE(World::get().sceneLoadPending());
}

} // namespace
