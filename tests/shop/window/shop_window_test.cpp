// The authored shop window ("ShopCoins") with its weapon and character rows: opening on a tab,
// the close guard and the reload after a change, buying, activating and equipping with their
// refusals, the videos towards a character, and callbacks that outlive their row.
#include "support/game_setup.h"

#include "foundation/ads/show_admob.h"
#include "foundation/facade/global_function.h"
#include "foundation/sound/sound_controller.h"
#include "foundation/tweens/tween_action.h"
#include "modes/trial_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/render/render_module.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/shop_armor_item_controller.h"
#include "shop/shop_character_animation_image_controller.h"
#include "shop/shop_coin_controller.h"
#include "shop/weapon_item_controller.h"
#include "wallet/coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::GameObject;
using engine::World;
using engine::services::AdsStandIn;

namespace {

// The %s takes the name of a panel; content() fills it in. The paths follow the object names of
// the authored window, so renaming an object there breaks the lookups below.
constexpr const char* kContent = "Card/Panels/%s/Viewport/Content";

class ShopWindowTest : public testing::Test {
protected:
    // Settings, store, ad service, sound and the ad component are set up before the window opens,
    // because its rows read balances and ownership as they are drawn. The window is opened last
    // and each test then chooses its tab.
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        savedDataDir = engine::Application::dataDirectory();
        // The process id keeps test processes running side by side out of each other's directory;
        // TearDown deletes it.
        dataDir = fs::temp_directory_path() / ("vc-shop-window-" + std::to_string(getpid()));
        engine::Application::setDataDirectory(dataDir);
        ASSERT_TRUE(engine::ProjectSettings::load(std::string(VC_DEFAULT_ASSETS_DIR) + "/settings.json"));
        engine::PreferenceStore::close(); // in memory, empty: 500 coins, 0 diamonds
        engine::Resources::setStrict(true);
        GlobalFunction::resetForTests();
        auto ads = std::make_unique<AdsStandIn>();
        ads->setLoadSeconds(0.1);
        ads->setVideoSeconds(0.3);
        stand = ads.get();
        engine::services::setAds(std::move(ads));
        stand->setOutcome(AdsStandIn::Outcome::Rewarded);
        engine::render::setDrawEveryFrame(false);
        SoundController::InitSound();
        GameObject::create("Ads")->addComponent<ShowAdmob>();
        canvas = testsupport::makeReferenceCanvas();
        window = ShopCoinController::openWindow();
        ASSERT_TRUE(window);
    }
    // The world is emptied while the store and settings still exist. The data directory is pointed
    // back to the saved one before the temporary one is deleted, so nothing is left using a
    // removed path.
    void TearDown() override {
        engine::render::setDrawEveryFrame(true);
        World::get().reset();
        engine::Resources::setStrict(false);
        engine::PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        GlobalFunction::resetForTests();
        engine::Application::setDataDirectory(savedDataDir);
        fs::remove_all(dataDir);
    }
    static void frames(int n) { World::get().stepFrames(n); }
    // Steps in sixtieths of a second, so that tweens, videos and delays advance over many small
    // frames and not in one jump.
    static void seconds(float s) { World::get().stepSeconds(s, 1.0f / 60.0f); }

    /// The window shown on `tab` and settled (its rows drawn, the close guard over).
    void openOn(int tab) {
        window->show(tab);
        seconds(0.6f);
    }
    GameObject* at(const std::string& path) const { return window->gameObject()->findChild(path); }
    // False for a hidden object and also for a path that finds nothing. It looks at the whole
    // hierarchy, so a row on a tab that is not open counts as hidden; open the right tab first.
    bool shown(const std::string& path) const {
        GameObject* go = at(path);
        return go && go->activeInHierarchy();
    }
    // The text found on the object or below it, even if hidden. When there is none it returns a
    // marker with the path, so a comparison fails with a readable message instead of a crash.
    std::string textOf(const std::string& path) const {
        GameObject* go = at(path);
        engine::Text* t = go ? go->getComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    static std::string content(const char* panel) {
        char buf[128];
        std::snprintf(buf, sizeof buf, kContent, panel);
        return buf;
    }
    // The number in a row's name is the item's index in WeaponPref::weapons() or
    // ShopArmorList::armors(), so rows and table entries can be matched by the same i.
    std::string weapon(int i) const { return content("WeaponsPanel") + "/Weapon" + std::to_string(i); }
    std::string character(int i) const { return content("CharactersPanel") + "/Character" + std::to_string(i); }
    // Looks the row up anew at each call and dereferences it unchecked, so the window must exist
    // and hold that row.
    WeaponItemController* weaponRow(int i) const { return at(weapon(i))->getComponent<WeaponItemController>(); }
    ShopArmorItemController* characterRow(int i) const {
        return at(character(i))->getComponent<ShopArmorItemController>();
    }
    /// A balance counter of the window is shaking (its refusal tween runs).
    bool shaking(const char* balance) const {
        return !at(std::string("Card/Header/") + balance)->getComponents<TweenAction>().empty();
    }
    // Counts purchase sounds over everything played so far, not since the last call; a number that
    // stays at 1 after a second action means that action was silent.
    static int itemSounds() {
        int n = 0;
        for (const auto& p : engine::NullAudioBackend::played()) n += p.clipName == ShopCoinController::kItemBoughtClip;
        return n;
    }

    fs::path savedDataDir, dataDir;
    // Not owned; see SetUp.
    AdsStandIn* stand = nullptr;
    GameObject* canvas = nullptr;
    // Not owned and not cleared when the window is destroyed. A test that destroys it must open
    // another before using the helpers again.
    ShopCoinController* window = nullptr;
};

TEST_F(ShopWindowTest, OpensOnOneTabAndSwitchesTabs) {
    for (int tab : {ShopCoinController::kArmorTab, ShopCoinController::kWeaponTab, 2}) {
        SCOPED_TRACE(tab);
        window->show(tab);
        frames(1);
        ASSERT_EQ(window->Panels.size(), 5u);
        for (size_t i = 0; i < window->Panels.size(); ++i) {
            // Exactly the chosen panel is active, and its tab button is the one that cannot be
            // pressed.
            EXPECT_EQ(window->Panels[i]->gameObject()->activeSelf(), static_cast<int>(i) == tab) << i;
            EXPECT_EQ(window->Tabs[i]->interactable, static_cast<int>(i) != tab) << i;
        }
    }
    EXPECT_EQ(window->transform()->parent(), canvas->transform());
    EXPECT_EQ(window->gameObject()->siblingIndex(), canvas->childCount() - 1) << "drawn above its siblings";
}

TEST_F(ShopWindowTest, ACloseSoonAfterOpeningIsIgnoredAndAChangeIsForgottenOnClose) {
    // The guard starts with show(), not with the opening in SetUp, so the two waits of 0.3 s are
    // counted from here.
    window->show(0);
    seconds(0.3f);
    window->close();
    EXPECT_TRUE(window->gameObject()->activeSelf()) << "0.3 s after the show";
    seconds(0.3f);
    window->close();
    EXPECT_FALSE(window->gameObject()->activeSelf());

    // A change is acted on once (the reload itself is seen on the start screen's play test).
    window->show(0);
    seconds(0.6f);
    // Set by hand instead of through a purchase, since the test is about what close() does with
    // the flag: it must clear it, or the next close would act on the same change again.
    window->changedWeapon = true;
    window->close();
    EXPECT_FALSE(window->changedWeapon);
}

TEST_F(ShopWindowTest, AFreshInstallationShowsTheBowInUseAndEveryOtherWeaponLockedWithItsPrice) {
    openOn(ShopCoinController::kWeaponTab);
    EXPECT_TRUE(shown(weapon(0) + "/Enabled/Using Button"));
    EXPECT_TRUE(shown(weapon(0) + "/Enabled/ActiveMark"));
    EXPECT_FALSE(shown(weapon(0) + "/Enabled/ActiveButton"));
    EXPECT_FALSE(shown(weapon(0) + "/Locked"));
    for (int i = 1; i < WeaponPref::kWeaponCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shown(weapon(i) + "/Locked"));
        EXPECT_FALSE(shown(weapon(i) + "/Enabled"));
        // The label is the price followed by three spaces, which the comparison has to include.
        EXPECT_EQ(textOf(weapon(i) + "/Locked/Buy/Cost"),
                  std::to_string(WeaponPref::weapons()[static_cast<size_t>(i)].price) + "   ");
        EXPECT_EQ(textOf(weapon(i) + "/Name"), WeaponPref::weapons()[static_cast<size_t>(i)].name);
    }
    // One price is written out, because the loop compares the labels with the same table they are
    // drawn from and would not notice a wrong number in it.
    EXPECT_EQ(textOf(weapon(5) + "/Locked/Buy/Cost"), "80000   ") << "the grenade";
}

TEST_F(ShopWindowTest, BuyingAWeaponChargesOnceMakesItActiveAndMarksTheWindow) {
    // Brings the balance to exactly 20000 whatever it was; from the initial 500 this adds 19500. A
    // price equal to the balance must still be affordable, and it leaves 0.
    GamePref::addCoin(20000 - GamePref::getCoin());
    openOn(ShopCoinController::kWeaponTab);
    weaponRow(2)->buyButtonClicked(); // the knife, for exactly the balance
    frames(2);
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_TRUE(WeaponPref::weapons()[2].isActive());
    EXPECT_TRUE(shown(weapon(2) + "/Enabled/Using Button"));
    EXPECT_TRUE(shown(weapon(0) + "/Enabled/ActiveButton")) << "the bow stays owned";
    EXPECT_FALSE(shown(weapon(0) + "/Enabled/ActiveMark"));
    EXPECT_TRUE(window->changedWeapon);
    EXPECT_EQ(itemSounds(), 1);

    // Activating an owned weapon marks the window without a sound; a refused buy changes nothing.
    window->changedWeapon = false;
    weaponRow(0)->activeButtonClicked();
    EXPECT_TRUE(WeaponPref::weapons()[0].isActive());
    EXPECT_TRUE(window->changedWeapon);
    EXPECT_EQ(itemSounds(), 1);
    window->changedWeapon = false;
    weaponRow(1)->buyButtonClicked(); // the axe, 30000, with no coins
    frames(2);
    EXPECT_TRUE(shaking("CoinBalance"));
    EXPECT_FALSE(WeaponPref::weapons()[1].isTakeOwn());
    EXPECT_TRUE(WeaponPref::weapons()[0].isActive());
    EXPECT_FALSE(window->changedWeapon);
    EXPECT_EQ(GamePref::getCoin(), 0);
    // A refused purchase must not even write the ownership key, so its absence is checked and not
    // just a value of 0.
    EXPECT_FALSE(engine::PreferenceStore::hasKey(std::string(WeaponPref::weaponTakeOwnKey) + "StickmanAxe"));
}

TEST_F(ShopWindowTest, CharacterRowsShowTheirPricesButtonsAndState) {
    // Balance and video count are set before the tab opens, so the rows are drawn with them: one
    // diamond short of the witch's 500 and one video short of the 120 that character 8 needs.
    GamePref::addDiamond(499);
    ShopArmorList::armors()[8].pref().addAds(119);
    openOn(ShopCoinController::kArmorTab);
    ASSERT_EQ(at(content("CharactersPanel"))->childCount(), static_cast<int>(ShopArmorList::armors().size()));
    EXPECT_TRUE(shown(character(0) + "/UsingButton"));
    EXPECT_FALSE(shown(character(0) + "/BuyButton"));
    EXPECT_FALSE(shown(character(0) + "/TrialButton"));
    struct Case {
        int row;
        bool coin, diamond, video;
    };
    // Characters 3 and 7 are sold for diamonds alone, 1 for coins alone, and 2, 5 and 8 for coins
    // or videos.
    for (const Case& c : {Case{1, true, false, false}, Case{2, true, false, true}, Case{3, false, true, false},
                          Case{5, true, false, true}, Case{7, false, true, false}, Case{8, true, false, true}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(shown(character(c.row) + "/BuyButton"), c.coin);
        EXPECT_EQ(shown(character(c.row) + "/BuyDiamondButton"), c.diamond);
        EXPECT_EQ(shown(character(c.row) + "/BuyAdsButton"), c.video);
        EXPECT_TRUE(shown(character(c.row) + "/TrialButton"));
        EXPECT_FALSE(shown(character(c.row) + "/EquipButton"));
        // Read even where the coin button is hidden, as for characters 3 and 7: its place must be
        // right whether or not it shows.
        const float x = at(character(c.row) + "/BuyButton")->rectTransform()->anchoredPosition().x;
        EXPECT_GT(x, 0.0f) << "the coin button stands on the right";
        if (c.video) {
            EXPECT_LT(at(character(c.row) + "/BuyAdsButton")->rectTransform()->anchoredPosition().x, 0.0f);
        }
    }
    EXPECT_EQ(textOf(character(10) + "/Info/Health"), "180") << "the giant";
    // Rich text: the number of videos watched is coloured and the number needed is not.
    EXPECT_EQ(textOf(character(8) + "/BuyAdsButton/Count"), "(<color=#FFDD18>119</color>/120)");
    ASSERT_TRUE(characterRow(4)->AnimationImageController) << "every row makes its preview";
    EXPECT_TRUE(characterRow(4)->AnimationImageController->SkeletonGraphic);

    // The witch costs 500 diamonds: with 499 only the diamond counters shake.
    characterRow(3)->BuyDiamond();
    frames(2);
    EXPECT_TRUE(shaking("DiamondBalance"));
    EXPECT_FALSE(shaking("CoinBalance"));
    EXPECT_EQ(GamePref::getDiamond(), 499);
    EXPECT_FALSE(ShopArmorList::armors()[3].isHasBought());
    EXPECT_FALSE(window->changedWeapon);
}

TEST_F(ShopWindowTest, BuyingACharacterEquipsItAndEquippingAnOwnedOneNeedsNoSound) {
    // The knight takes the whole 30000, which also leaves no coins for the refused purchase at the
    // end of the test.
    GamePref::addCoin(30000 - GamePref::getCoin());
    openOn(ShopCoinController::kArmorTab);
    characterRow(4)->buy(); // the knight
    frames(2);
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, 4);
    EXPECT_TRUE(shown(character(4) + "/UsingButton"));
    EXPECT_TRUE(shown(character(0) + "/EquipButton"));
    EXPECT_TRUE(window->changedWeapon);
    EXPECT_EQ(itemSounds(), 1);

    window->changedWeapon = false;
    // Equipping what is already owned raises the change flag but plays no purchase sound, so the
    // count below stays at 1.
    characterRow(0)->equip();
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, 0);
    EXPECT_TRUE(shown(character(4) + "/EquipButton"));
    EXPECT_TRUE(window->changedWeapon);
    EXPECT_EQ(itemSounds(), 1);

    // Unaffordable for coins: the coin counters shake and nothing is bought.
    window->changedWeapon = false;
    characterRow(1)->buy();
    frames(2);
    EXPECT_TRUE(shaking("CoinBalance"));
    EXPECT_FALSE(ShopArmorList::armors()[1].isHasBought());
    EXPECT_FALSE(window->changedWeapon);
}

TEST_F(ShopWindowTest, TheLastVideoACharacterNeedsGrantsAndEquipsIt) {
    // Two short of 120, so the first video shows a count that goes up without granting anything,
    // 119, and the second one is the last needed.
    ShopArmorList::armors()[8].pref().addAds(118);
    openOn(ShopCoinController::kArmorTab);
    seconds(0.2f); // the first video loads
    characterRow(8)->BuyVideoAds();
    seconds(0.6f);
    EXPECT_EQ(textOf(character(8) + "/BuyAdsButton/Count"), "(<color=#FFDD18>119</color>/120)");
    EXPECT_FALSE(ShopArmorList::armors()[8].isHasBought());
    seconds(0.3f);
    characterRow(8)->BuyVideoAds();
    seconds(0.6f);
    EXPECT_TRUE(ShopArmorList::armors()[8].isHasBought());
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, 8);
    EXPECT_TRUE(window->changedWeapon);

    // A video that is not watched to the end counts nothing.
    stand->setOutcome(AdsStandIn::Outcome::Closed);
    seconds(0.3f);
    characterRow(2)->BuyVideoAds();
    seconds(0.6f);
    EXPECT_EQ(ShopArmorList::armors()[2].pref().getAds(), 0);
}

TEST_F(ShopWindowTest, ACharacterSoldOnlyForVideosIsNotHadFreeForDiamonds) {
    // A reference into the table itself, so the rows see the changed prices. They are set before
    // the tab opens, since the buttons are chosen when the rows are drawn.
    ShopArmorList::Armor& xcap = ShopArmorList::armors()[2];
    xcap.price = 0;
    xcap.DiamondPrice = 0; // videos alone
    openOn(ShopCoinController::kArmorTab);
    EXPECT_FALSE(shown(character(2) + "/BuyDiamondButton"));
    EXPECT_FALSE(shown(character(2) + "/BuyButton"));
    EXPECT_TRUE(shown(character(2) + "/BuyAdsButton"));
    // The handlers are called directly although their buttons are hidden. A price of 0 means "not
    // sold this way": a bare comparison of balance and price would pass with 0 diamonds against 0
    // and give the character away.
    characterRow(2)->BuyDiamond();
    characterRow(2)->buy();
    frames(2);
    EXPECT_FALSE(xcap.isHasBought());
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, 0);
    EXPECT_FALSE(window->changedWeapon);
}

TEST_F(ShopWindowTest, VideoCallbacksThatOutliveTheirWindowAreSkipped) {
    openOn(ShopCoinController::kWeaponTab);
    seconds(0.2f); // the first video loads
    weaponRow(3)->trialButtonClicked();
    // The 0.3 s video is still running at this point, so its callback arrives when the row that
    // asked for it no longer exists.
    engine::destroy(window->gameObject());
    seconds(0.6f); // the video finishes after the window is gone
    EXPECT_EQ(TrialSceneController::weaponID, 0) << "no trial starts from a row that is gone";

    // Nor does a video towards a character touch a row that is gone.
    window = ShopCoinController::openWindow();
    openOn(ShopCoinController::kArmorTab);
    ShopArmorList::armors()[5].pref().addAds(39);
    characterRow(5)->BuyVideoAds();
    engine::destroy(window->gameObject());
    seconds(0.6f);
    // Watching the video would have made this 40; the callback must skip the count along with the
    // purchase.
    EXPECT_EQ(ShopArmorList::armors()[5].pref().getAds(), 39);
    EXPECT_FALSE(ShopArmorList::armors()[5].isHasBought());
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, 0);
}

TEST_F(ShopWindowTest, AWatchedTrialVideoOpensTheTrialWithTheRowsItem) {
    openOn(ShopCoinController::kArmorTab);
    seconds(0.2f);
    // The capture has to exist before the video ends, because the request for the trial scene is
    // observed through the log.
    engine::LogCapture log;
    characterRow(6)->trailButtonClicked();
    seconds(0.6f);
    // A character's trial sets the armor and leaves the weapon at 0.
    EXPECT_EQ(TrialSceneController::weaponID, 0);
    EXPECT_EQ(TrialSceneController::armorID, 6);
    EXPECT_TRUE(log.contains("WeaponTrial")) << "the trial scene was asked for";
}

TEST_F(ShopWindowTest, APreviewIdlesPlaysItsSkillAtRandomPausesAndHidesFarOutOfView) {
    // The loaded object is the shared template; the test works on an instance of it, so changing
    // the delay below does not touch the template.
    engine::Ref<GameObject> source = engine::Resources::load<GameObject>("Santa Animation Image");
    ASSERT_TRUE(source);
    GameObject* made = engine::instantiate(source.get(), canvas, false);
    auto* preview = made->getComponent<ShopCharacterAnimationImageController>();
    ASSERT_TRUE(preview && preview->SkeletonGraphic);
    // The delay is changed while the preview is inactive, so that the loop started by the next
    // enable uses it from its first pause. Equal lower and upper bounds turn the random pause into
    // exactly 0.2 s.
    made->setActive(false);
    preview->SkillDelayTime = {0.2f, 0.2f};
    made->setActive(true); // the loop starts with each enable
    auto playing = [&] { return preview->SkeletonGraphic->current(0)->animationName; };
    EXPECT_EQ(playing(), "iddle");
    seconds(0.3f);
    EXPECT_EQ(playing(), "skill");
    // The skill began about 0.1 s before this step, so stepping its full length ends about 0.1 s
    // after it finished, still inside the next 0.2 s pause. The 0.3 s step further down then
    // reaches the second skill.
    seconds(preview->SkeletonGraphic->animationDuration("skill"));
    EXPECT_EQ(playing(), "iddle");
    EXPECT_TRUE(preview->SkeletonGraphic->current(0)->loop);
    seconds(0.3f);
    EXPECT_EQ(playing(), "skill") << "and again after the next pause";

    // Measured from the middle of the canvas: 640 is the middle of the reference screen.
    for (float x : {640.0f + 499.0f, 640.0f + 501.0f, 640.0f - 501.0f}) {
        SCOPED_TRACE(x);
        made->transform()->setPosition({x, 300.0f, 0.0f});
        frames(1);
        EXPECT_EQ(preview->MainGrapic->gameObject()->activeSelf(), x == 640.0f + 499.0f);
    }
}

} // namespace
