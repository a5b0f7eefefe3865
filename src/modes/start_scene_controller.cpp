/*
 * Drives the start screen. awake prepares the services and fills the shop tables, then start
 * applies settings, shows the best score, handles a pending shop request and picks a popup. The
 * buttons lead on to scene loads, the shop or a rewarded video. The shop request flags and the
 * time of the last offer are static, so they survive the scene changes between two start screens.
 */
#include "modes/start_scene_controller.h"

#include "foundation/ads/banner_ads_visibility.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/language/game_language.h"
#include "foundation/sound/background_audio_controller.h"
#include "foundation/sound/sound_button_controller.h"
#include "foundation/sound/sound_controller.h"
#include "foundation/tweens/execute_on_main_thread_controller.h"
#include "foundation/utilities/scene_names.h"
#include "modes/scene_manager.h"
#include "online/f_on_status.h"
#include "online/online_scene_manager.h"
#include "online/server_disconnected_alert_controller.h"
#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "shop/daily_reward_controller.h"
#include "shop/duplicate_coin_notification_pref.h"
#include "shop/online_top_achievement_pref.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/shop_chest_list.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_coin_pref.h"
#include "shop/shop_diamond_pref.h"
#include "shop/shop_package_function.h"
#include "shop/spin_notification_controller.h"
#include "shop/start_screen_notification_controller.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"
#include "wallet/shop_armor_list.h"

#include <string>

void StartSceneController::resetStatics() {
    showShopWeapon = false;
    showShopArmor = false;
    // Starting at -60 puts the last offer far enough back: at run time 0 the difference is 60,
    // which is above the pause of 30.
    lastNotificationTime = -60.0f;
}

void StartSceneController::awake() {
    BannerAdsVisibility::Init();
    SoundController::InitSound();
    FOnStatus::Init();
    FOnStatus::IPPortInitialize();
    FOnStatus::ResetTopRank();
    BackgroundAudioController::Init();
    // The instance is fetched after Init and tested, so a missing music controller just leaves the
    // music switch untouched.
    if (BackgroundAudioController* music = BackgroundAudioController::i()) music->EnableSound(true);
    OnlineTopAchievementPref::UpdateOnlineTopAchievement();
    DuplicateCoinNotificationPref::getDuplicatePackage();
    // Built here so the first shop visit and the first game do not pay for them.
    ShopArmorList::armors();
    ShopPackageFunction::packagesInfo();
    ShopCoinPref::coinsInformation();
    ShopDiamondPref::diamonds();
    ShopChestList::chests();
    StartScreenNotificationController::InitNotification();
}

void StartSceneController::start() {
    engine::Time::setTargetFrameRate(kFrameRate);
    GlobalFunction::showAds(!RemoveAdsPref::IsAdRemoved());
    showBestScore();
    SoundButtonController::isSoundEnable();
    // Must run before the two flags are cleared, since it reads them. They are cleared even if no
    // window could be opened, so a request never carries over to a later start screen.
    reopenShop();
    showShopWeapon = false;
    showShopArmor = false;
    // Runs whether or not the shop was reopened, so a popup can be asked for on top of the shop
    // window.
    openPopup();
    ExecuteOnMainThreadController::Init();
}

void StartSceneController::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) engine::Application::quit();
}

void StartSceneController::reopenShop() {
    if (!showShopWeapon && !showShopArmor) return;
    // A window from an earlier call is reused. If none can be opened, the request is dropped.
    if (!shopCoin) shopCoin = ShopCoinController::openWindow();
    if (!shopCoin) return;
    // If both flags are set, the weapon tab wins.
    shopCoin->show(showShopWeapon ? kWeaponTab : kArmorTab);
}

void StartSceneController::openPopup() {
    // The order is the priority, and the chain stops at the first test that passes. Only the last
    // branch records a time, so a daily reward, spin notice or chest does not start the pause
    // between offers.
    if (DailyRewardController::isAvailable()) {
        DailyRewardController::ShowDailyReward();
    } else if (SpinNotificationController::isAvailable()) {
        // Shown at most once per wait; once shown, this screen opens nothing at all.
        SpinNotificationController::show();
    } else if (OpenChestPopupController::IsAvailable()) {
        OpenChestPopupController::OpenChest(nullptr);
    } else if (engine::Time::unscaledTime() - lastNotificationTime > kNotificationPause) {
        // Unscaled time keeps a paused or slowed game from stretching the wait. After an offer at
        // 100 s, a start screen at 125 s opens none (25 is not above 30), and one at 131 s does.
        // Exactly 30 s is still too early.
        StartScreenNotificationController::ShowNotification();
        lastNotificationTime = static_cast<float>(engine::Time::unscaledTime());
    }
}

void StartSceneController::openMode(const char* scene, const char* what, void (*open)()) {
    // A negative index means the scene is not in the build list. Testing it here keeps the player
    // on this screen with a log line instead of attempting a load.
    if (engine::Scenes::buildIndexOf(scene) < 0) {
        engine::Log::info(std::string(what) + " is not built yet");
        return;
    }
    open();
}

// Goes straight to the load without the build list test that openMode makes for the other offline
// modes.
void StartSceneController::playButton() { SceneManager::playingScene(); }

void StartSceneController::twoPlayerButton() {
    openMode(SceneName::kTwoPlayer, "The two-player game", &SceneManager::twoPlayer);
}

void StartSceneController::CampaignButton() {
    openMode(SceneName::kCampaign, "The campaign", &SceneManager::CampaignPlay);
}

void StartSceneController::spinButton() { openMode(SceneName::kSpinReward, "The prize wheel", &SceneManager::spin); }

void StartSceneController::onlinePlayButton() {
    // The status is read at the moment of the press, and every value other than kServerUp leads to
    // the notice.
    if (FOnStatus::GetServerStatus() == FOnStatus::kServerUp) OnlineSceneManager::loadSelectMode();
    else ServerDisconnectedAlertController::ShowPopup();
}

void StartSceneController::rateButton() { GlobalFunction::rateButton(); }

void StartSceneController::moreGameButton() { GlobalFunction::moreGameButton(); }

void StartSceneController::shopCoinButton() {
    // The window is opened by the scene's coin counter rather than by this class, so shopCoin is
    // not set on this path.
    CoinController* counter = engine::Scenes::findObjectOfType<CoinController>();
    if (!counter) {
        engine::Log::error("The start screen has no coin counter to open the shop from");
        return;
    }
    counter->showWeapons();
}

void StartSceneController::GetFreeItemRewarded() {
    // The video reports later, when this screen may already be gone, so the callback holds a
    // reference it can test instead of using a bare this.
    engine::Ref<StartSceneController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           if (!success) return;
                                           // The grants are static calls that do not need the
                                           // screen; only hiding the panel depends on it still
                                           // existing.
                                           GamePref::addCoin(kGiftCoins);
                                           ItemPref::addSuperDamageItem(kGiftItems);
                                           ItemPref::addShieldItem(kGiftItems);
                                           ItemPref::addFreezeItem(kGiftItems);
                                           if (self && self->FreeGiftPanel) self->FreeGiftPanel->setActive(false);
                                       },
                                       this);
}

void StartSceneController::showBestScore() {
    engine::GameObject* label = engine::Scenes::find(kBestScorePath);
    // A missing label and a label without a text component both end as null here and share one log
    // message.
    engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::error(std::string("StartSceneController: no text at \"") + kBestScorePath +
                           "\"; the best score is not shown");
        return;
    }
    // With the text "Best" and a score of 42 the label reads "Best: 42".
    text->setText(GameLanguage::getText("SSBestScore") + ": " + std::to_string(GamePref::getScore()));
}

// The scene data binds buttons by these strings, so renaming a method in C++ is harmless only
// while its string stays the same.
void StartSceneController::reflect(engine::TypeBuilder<StartSceneController>& t) {
    t.field("shopCoin", &StartSceneController::shopCoin);
    t.field("FreeGiftPanel", &StartSceneController::FreeGiftPanel);
    t.method("playButton", &StartSceneController::playButton);
    t.method("twoPlayerButton", &StartSceneController::twoPlayerButton);
    t.method("CampaignButton", &StartSceneController::CampaignButton);
    t.method("onlinePlayButton", &StartSceneController::onlinePlayButton);
    t.method("rateButton", &StartSceneController::rateButton);
    t.method("moreGameButton", &StartSceneController::moreGameButton);
    t.method("shopCoinButton", &StartSceneController::shopCoinButton);
    t.method("spinButton", &StartSceneController::spinButton);
    t.method("GetFreeItemRewarded", &StartSceneController::GetFreeItemRewarded);
}
