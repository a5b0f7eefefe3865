// The coin and diamond counters (shown balance, count-up, inactive counters, refusal shake) and
// the coin pick-up (pays once, collected coins per scene, pop-up, flight to the counter, life
// time, scenes without a counter).
#include "support/game_setup.h"

#include "foundation/tweens/tween_action.h"
#include "modes/campaign_scene_controller.h"
#include "modes/playing_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "wallet/coin_controller.h"
#include "wallet/coin_take_controller.h"
#include "wallet/collected_coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Text;
using engine::Time;
using engine::Vec3;
using engine::World;

namespace {

// Base fixture for the counter and pick-up tests. It starts each test from an empty world, a
// wallet of 500 coins and 0 diamonds and a normal time scale, and offers helpers that build
// counters and step the world at 60 frames per second. Nothing moves between calls to frame(), so
// the tests can place their checks on an exact frame. Timings stated in seconds are turned into
// whole frames.
class CountersTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        // The analytics stand-in writes the earn and spend events into the data directory.
        savedDataDir = engine::Application::dataDirectory();
        dataDir = fs::temp_directory_path() / ("vc-counters-" + std::to_string(getpid()));
        engine::Application::setDataDirectory(dataDir);
        ASSERT_TRUE(engine::ProjectSettings::load(std::string(VC_DEFAULT_ASSETS_DIR) + "/settings.json"));
        engine::PreferenceStore::close(); // in memory, empty: 500 coins, 0 diamonds
        engine::Resources::setStrict(true);
        PlayingSceneController::resetStatics();
        Time::setTimeScale(1.0f);
    }
    // The time scale goes back to 1 because some tests leave it at 0, which would freeze scaled
    // time in the next one. The former data directory is restored before the temporary one is
    // deleted, so the application does not point at a folder that is gone.
    void TearDown() override {
        World::get().reset();
        engine::Resources::setStrict(false);
        engine::PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        engine::Application::setDataDirectory(savedDataDir);
        fs::remove_all(dataDir);
        Time::setTimeScale(1.0f);
    }
    void frame() { World::get().step(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    /// Frames until `seconds` of real time have passed.
    void realSeconds(float seconds) { frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    /// A counter as the scenes hold it: an icon image and a label below the counter's object.
    template <class Counter>
    Counter* makeCounter(GameObject* parent, Vec3 localPosition, bool active = true) {
        GameObject* go = GameObject::create(std::is_same_v<Counter, CoinController> ? "Coins" : "Diamonds", parent,
                                            true);
        go->setActive(false);
        go->transform()->setLocalPosition(localPosition);
        GameObject* icon = GameObject::create("Icon", go, true);
        icon->addComponent<engine::Image>();
        icon->transform()->setLocalPosition({-60, 0, 0});
        // The placeholder is not a number, so shown() would throw on it. A test that reads the
        // label therefore also proves that the counter has written to it.
        GameObject::create("Value", go, true)->addComponent<Text>()->setText("?");
        auto* counter = go->addComponent<Counter>();
        go->setActive(active);
        return counter;
    }
    // Returns -1 for a missing label, a value no balance in these tests takes. Text that does not
    // start with a number makes stoll throw, which fails the test.
    static long long shown(engine::Text* t) { return t ? std::stoll(t->text) : -1; }

    fs::path savedDataDir, dataDir;
};

/// Both counters behave alike; each case says how to change and read its balance.
struct Kind {
    const char* name;
    std::function<void(CountersTest&, GameObject*)> make;
    // Finds the counter in the scene at each call, so a counter of this kind must already exist;
    // the result is used without a null check.
    std::function<engine::Text*()> label;
    // Changes the stored balance only. The label follows once updateAll is called or the counter
    // is enabled again.
    std::function<void(int)> earn;
    std::function<long long()> balance;
    // Takes the delay before the count starts and then the length of the count, both in seconds.
    std::function<void(float, float)> updateAll;
};

class CounterKinds : public CountersTest {
protected:
    // The make functions receive the base fixture but cast it to CounterKinds, since C++ lets this
    // class reach the protected makeCounter only through an object of its own type. The cast holds
    // because the tests using these kinds are CounterKinds fixtures and pass *this.
    std::vector<Kind> kinds() {
        return {
            {"coins",
             [](CountersTest& t, GameObject* p) { static_cast<CounterKinds&>(t).makeCounter<CoinController>(p, {}); },
             [] { return engine::Scenes::findObjectOfType<CoinController>()->textNumber(); },
             [](int n) { GamePref::addCoin(n); }, [] { return static_cast<long long>(GamePref::getCoin()); },
             CoinController::UpdateUIAll},
            {"diamonds",
             [](CountersTest& t, GameObject* p) {
                 static_cast<CounterKinds&>(t).makeCounter<DiamondController>(p, {});
             },
             [] { return engine::Scenes::findObjectOfType<DiamondController>()->textNumber(); },
             [](int n) { GamePref::addDiamond(n); }, [] { return static_cast<long long>(GamePref::getDiamond()); },
             DiamondController::UpdateUIAll},
        };
    }
};

TEST_F(CounterKinds, ShowsTheBalanceAndCountsUpToANewOneOnRealTime) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // Clears the previous kind's counter and canvas, so the lookup by type can only find the
        // one built for this pass.
        World::get().reset();
        GameObject* canvas = testsupport::makeReferenceCanvas();
        kind.make(*this, canvas);
        Text* label = kind.label();
        ASSERT_TRUE(label);
        EXPECT_EQ(shown(label), kind.balance()) << "shown when enabled";

        // Before the first frame there is nothing to count with; the first frame shows the balance.
        kind.earn(40);
        kind.updateAll(0.0f, 0.6f);
        frame();
        const long long start = kind.balance();
        EXPECT_EQ(shown(label), start);

        kind.earn(300);
        Time::setTimeScale(0.0f); // the count runs on real time
        // With a delay of 0.2 s and a count of 0.6 s, the count ends 0.8 s after this call. The
        // checks fall at 0.15 s, before it starts, at 0.5 s, about halfway, and at 0.9 s, after
        // the end. For coins the label goes from 540 to 840.
        kind.updateAll(0.2f, 0.6f);
        realSeconds(0.15f);
        EXPECT_EQ(shown(label), start) << "still waiting for the delay";
        realSeconds(0.35f);
        EXPECT_GT(shown(label), start);
        EXPECT_LT(shown(label), start + 300);
        realSeconds(0.4f);
        EXPECT_EQ(shown(label), start + 300);
    }
}

TEST_F(CounterKinds, AnInactiveCounterShowsTheNewBalanceWhenShownAgain) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        World::get().reset();
        GameObject* canvas = testsupport::makeReferenceCanvas();
        kind.make(*this, canvas);
        Text* label = kind.label();
        frame();
        // The label sits on a child of the counter's object, so the parent is the object to switch
        // off.
        GameObject* counter = label->gameObject()->parent();
        counter->setActive(false);
        kind.earn(25);
        kind.updateAll(0.0f, 0.6f);
        // One second is longer than the 0.6 s count, so an old balance here means that no count
        // ran, not that one is unfinished.
        frames(60);
        EXPECT_EQ(shown(label), kind.balance() - 25) << "only active counters are refreshed";
        // No frame is stepped between this and the check, so the new balance has to be written by
        // the enabling itself.
        counter->setActive(true);
        EXPECT_EQ(shown(label), kind.balance()) << "at once, without counting";
    }
}

TEST_F(CountersTest, CoinCounterKeepsTheBalanceReadWhenEnabled) {
    GameObject* canvas = testsupport::makeReferenceCanvas();
    auto* counter = makeCounter<CoinController>(canvas, {});
    EXPECT_EQ(counter->currentCoin, 500);
    // A negative amount spends coins. Switching the counter off and on makes it read the balance
    // again: 500 - 120 = 380.
    GamePref::addCoin(-120);
    counter->gameObject()->setActive(false);
    counter->gameObject()->setActive(true);
    EXPECT_EQ(counter->currentCoin, 380);
}

TEST_F(CountersTest, RefusalShakesEveryCoinCounterAndEachReturnsToItsRest) {
    GameObject* canvas = testsupport::makeReferenceCanvas();
    // The two counters rest at different places, so a shake that returned to a shared or zero
    // position would show.
    auto* a = makeCounter<CoinController>(canvas, {100, 300, 0});
    auto* b = makeCounter<CoinController>(canvas, {-200, 50, 0});
    frame();
    Time::setTimeScale(0.0f); // a refusal in a paused game still shakes, on real time
    CoinController::NotEnoughCoinAll();
    float farthest = 0.0f;
    bool moved = false;
    // 25 frames are about 0.42 s, within the shake. The largest offset is kept for x and y
    // separately, so kShakeReach limits each axis and not the diagonal distance, while z must not
    // move at all.
    for (int i = 0; i < 25; ++i) {
        frame();
        for (auto [c, rest] : {std::pair{a, Vec3{100, 300, 0}}, std::pair{b, Vec3{-200, 50, 0}}}) {
            Vec3 d = c->transform()->localPosition() - rest;
            farthest = std::max({farthest, std::fabs(d.x), std::fabs(d.y)});
            moved = moved || d.x != 0.0f || d.y != 0.0f;
            EXPECT_EQ(d.z, 0.0f);
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(farthest, CoinController::kShakeReach);
    realSeconds(0.2f);
    // Compared exactly: the shake has to put the rest position back and not merely end close to
    // it, or repeated refusals would make the counter drift.
    EXPECT_EQ(a->transform()->localPosition(), (Vec3{100, 300, 0}));
    EXPECT_EQ(b->transform()->localPosition(), (Vec3{-200, 50, 0}));
}

TEST_F(CountersTest, SecondRefusalRestartsTheShakeFromTheRestPosition) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "coins" : "diamonds");
        World::get().reset();
        GameObject* canvas = testsupport::makeReferenceCanvas();
        const Vec3 rest{40, 60, 0};
        // The cast gives both branches of the conditional a common type, since the two counter
        // classes are otherwise unrelated pointer types here.
        engine::Component* counter = kind == 0
                                         ? static_cast<engine::Component*>(makeCounter<CoinController>(canvas, rest))
                                         : makeCounter<DiamondController>(canvas, rest);
        auto refuse = [&] {
            if (kind == 0) CoinController::NotEnoughCoinAll();
            else DiamondController::NotEnoughDiamondAll();
        };
        frame();
        refuse();
        // The second refusal comes 12 frames into the first shake, when the counter may be off its
        // rest position. Taking the position at that moment as the new rest would leave the
        // counter displaced for good.
        realSeconds(0.2f);
        refuse();
        frame(); // the first shake goes and puts the counter back; the second starts next frame
        realSeconds(0.4f);
        // Each running shake is a TweenAction on the counter. This is 37 frames after the first
        // refusal but only 25 after the second, so the one left belongs to the second; two would
        // mean that the shakes overlap. Nine frames later it must be gone as well.
        int tweens = static_cast<int>(counter->getComponents<TweenAction>().size());
        EXPECT_EQ(tweens, 1) << "one shake at a time, still running 0.4 s after the second refusal";
        realSeconds(0.15f);
        EXPECT_TRUE(counter->getComponents<TweenAction>().empty());
        EXPECT_EQ(counter->transform()->localPosition(), rest);
    }
}

/// The pick-up as a fighter drops it: the "CoinTake" template cloned below the duel's canvas.
class CoinTakeTest : public CountersTest {
protected:
    // Clones the template and sets the cost and place before any frame runs; the coin pays on its
    // first frame, so a later cost would come too late. A missing template is reported with EXPECT
    // and a null return, because ASSERT cannot be used in a function that returns a value.
    CoinTakeController* drop(GameObject* canvas, int cost, Vec3 at) {
        engine::Ref<GameObject> templ = engine::Resources::load<GameObject>("CoinTake");
        EXPECT_TRUE(templ);
        if (!templ) return nullptr;
        auto* coin = engine::instantiate(templ->getComponent<CoinTakeController>(), canvas, false);
        coin->cost = cost;
        coin->transform()->setPosition(at);
        return coin;
    }
};

TEST_F(CoinTakeTest, PaysItsCostOnceAndAddsToTheGameOfItsScene) {
    struct Case {
        std::string scene;
        int cost;
        int playingCollected, campaignCollected;
    };
    // Gives the collected count expected from each controller. The two playing scenes add to the
    // first, the campaign scene to the second, and the other two scenes to neither, though the
    // wallet is paid in all five. The scene names must match to the letter, including
    // "CampainScene".
    const std::vector<Case> cases = {
        {"PlayingScene", 10, 10, 0}, {"PlayingSceneRight", 15, 15, 0}, {"CampainScene", 15, 0, 15},
        {"TwoPlayer", 15, 0, 0},     {"WeaponTrial", 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        World::get().reset();
        // Drops the coins paid in the previous case, so each case starts from 500 again.
        engine::PreferenceStore::close();
        World::get().newEmptyScene(c.scene);
        // Both controllers stand in every scene so that a wrong pick would show.
        auto* playing = GameObject::create("Game")->addComponent<PlayingSceneController>();
        auto* campaign = GameObject::create("Campaign")->addComponent<CampaignSceneController>();
        GameObject* canvas = testsupport::makeReferenceCanvas();
        makeCounter<CoinController>(canvas, {600, 650, 0});
        CoinTakeController* coin = drop(canvas, c.cost, {300, 200, 0});
        ASSERT_TRUE(coin);
        EXPECT_EQ(GamePref::getCoin(), 500) << "nothing before its first frame";
        frame();
        EXPECT_EQ(GamePref::getCoin(), 500 + c.cost);
        EXPECT_EQ(coin->gameObject()->findChild("number")->getComponent<Text>()->text, std::to_string(c.cost));
        // Three seconds go well past the coin's life of about 1.4 s, so a second payment on
        // arrival or on removal would show in the balance.
        realSeconds(3.0f);
        EXPECT_EQ(GamePref::getCoin(), 500 + c.cost) << "paid once";
        EXPECT_EQ(playing->collectedCoin, c.playingCollected);
        EXPECT_EQ(campaign->collectedCoin, c.campaignCollected);
    }
}

TEST_F(CoinTakeTest, PopsUpFliesToTheCounterIconAndTheCounterCountsWhenItArrives) {
    World::get().newEmptyScene("PlayingScene");
    GameObject::create("Game")->addComponent<PlayingSceneController>();
    GameObject* canvas = testsupport::makeReferenceCanvas();
    auto* counter = makeCounter<CoinController>(canvas, {600, 650, 0});
    // The coin flies to the icon, which stands 60 units left of the counter's own position, so the
    // target is read from the icon in world space.
    const Vec3 icon = counter->gameObject()->findChild("Icon")->transform()->position();
    const Vec3 from{300, 200, 0};
    CoinTakeController* coin = drop(canvas, 15, from);
    // This reference turns false when the object is destroyed. The plain pointers coin and t must
    // not be used after that, so the test asks the reference first.
    engine::Ref<GameObject> coinObject(coin->gameObject());
    engine::Transform* t = coin->transform();
    Text* label = counter->textNumber();

    // How far along the straight line from the drop point to the icon the coin is.
    auto along = [&] {
        float fx = (t->position().x - from.x) / (icon.x - from.x);
        float fy = (t->position().y - from.y) / (icon.y - from.y);
        EXPECT_NEAR(fx, fy, 0.01f) << "on the straight line";
        return fx;
    };
    frame();
    EXPECT_LT(t->localScale().x, 0.5f) << "pops up from nothing";
    realSeconds(0.1f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t->localScale().z, 1.0f);
    realSeconds(0.5f);
    EXPECT_NEAR(along(), 0.0f, 0.001f) << "waits before it flies";
    realSeconds(0.45f); // 1.05 s after it appeared: halfway, at an even speed
    EXPECT_NEAR(along(), 0.5f, 0.05f);
    EXPECT_EQ(shown(label), 500) << "the counter waits for the coin";
    realSeconds(0.3f);
    ASSERT_TRUE(coinObject) << "still there just before 1.4 s";
    // An even flight that is halfway at 1.05 s and over at 1.4 s starts near 0.7 s. At this frame,
    // about 1.37 s, it is some 95 percent done, so 0.85 leaves a few frames of room.
    EXPECT_GT(along(), 0.85f);
    EXPECT_LE(along(), 1.0f);
    realSeconds(0.1f);
    EXPECT_FALSE(coinObject) << "gone 1.4 s after it appeared";
    // The count starts only after the coin has arrived, so the label is first checked for any rise
    // above 500 and then, 0.4 s later, for the full 500 + 15.
    realSeconds(0.3f);
    EXPECT_GT(shown(label), 500);
    realSeconds(0.4f);
    EXPECT_EQ(shown(label), 515);
}

TEST_F(CoinTakeTest, WithoutACounterOrNumberItStillPaysAndGoes) {
    World::get().newEmptyScene("PlayingSceneRight");
    auto* playing = GameObject::create("Game")->addComponent<PlayingSceneController>();
    GameObject* canvas = testsupport::makeReferenceCanvas();
    CoinTakeController* coin = drop(canvas, 10, {300, 200, 0});
    // The coin is switched off while its "number" child is destroyed and a frame passes, so it
    // cannot pay before the scene is ready. The log capture starts before it is switched on again
    // and so catches both warnings.
    coin->gameObject()->setActive(false);
    engine::destroy(coin->gameObject()->findChild("number"));
    frame();
    engine::Ref<GameObject> coinObject(coin->gameObject());
    engine::LogCapture log;
    coin->gameObject()->setActive(true);
    frame();
    EXPECT_EQ(GamePref::getCoin(), 510);
    EXPECT_EQ(playing->collectedCoin, 10);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "coin counter"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "\"number\""));
    // Past the 1.4 s life time: with no counter to fly to, the coin still has to remove itself,
    // and without paying again.
    realSeconds(1.5f);
    EXPECT_FALSE(coinObject);
    EXPECT_EQ(GamePref::getCoin(), 510);
}

TEST_F(CountersTest, CoinBurstTravelsGathersOnRealTimeAndGoesWhenAsked) {
    for (bool destroyOnComplete : {true, false}) {
        SCOPED_TRACE(destroyOnComplete ? "destroyed" : "kept");
        World::get().reset();
        GameObject* canvas = testsupport::makeReferenceCanvas();
        GameObject* from = GameObject::create("From", canvas, true);
        from->transform()->setPosition({100, 100, 0});
        GameObject* to = GameObject::create("To", canvas, true);
        to->transform()->setPosition({500, 300, 0});
        GameObject* effect = GameObject::create("Burst", canvas, true);
        auto* burst = effect->addComponent<CollectedCoinController>();
        EXPECT_FALSE(effect->activeSelf()) << "hidden once created";
        GameObject* group = GameObject::create("Coins", canvas, true);
        group->setActive(false);
        GameObject* coin = GameObject::create("Coin", group, true);
        // The coin starts off the group's centre, so the later check for a zero local position
        // proves that it was drawn in while the group itself was moving.
        coin->transform()->setLocalPosition({40, -20, 0});
        engine::Ref<GameObject> groupRef(group);

        // Game time stands still from here on, so any movement below has to come from real time.
        Time::setTimeScale(0.0f);
        burst->collectedCoinAnimation(group->transform(), from->transform(), to->transform(), 2.0f, 0.5f, 1.0f,
                                      destroyOnComplete);
        EXPECT_TRUE(group->activeSelf());
        EXPECT_TRUE(effect->activeSelf());
        realSeconds(0.5f);
        // Halfway between (100, 100) and (500, 300) is (300, 200). The group covers about 6.7
        // units in x and 3.3 in y per frame, so the tolerances allow for a little under two
        // frames.
        EXPECT_NEAR(group->transform()->position().x, 300.0f, 12.0f) << "halfway";
        EXPECT_NEAR(group->transform()->position().y, 200.0f, 6.0f);
        realSeconds(0.1f);
        EXPECT_EQ(coin->transform()->localPosition(), (Vec3{0, 0, 0})) << "gathered";
        realSeconds(0.5f);
        // After 1.1 s the one-second trip is over. The group is destroyed only if that was
        // requested; otherwise it stays exactly on the target.
        EXPECT_EQ(static_cast<bool>(groupRef), !destroyOnComplete);
        if (!destroyOnComplete) {
            EXPECT_EQ(group->transform()->position(), (Vec3{500, 300, 0}));
        }
        // The object holding the burst stays active in both cases; only the group of coins is
        // subject to the destroy option.
        EXPECT_TRUE(effect->activeSelf());
    }
}

} // namespace
