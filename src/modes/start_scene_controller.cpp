#include "modes/start_scene_controller.h"

#include "foundation/sound/background_audio_controller.h"
#include "foundation/ads/banner_ads_visibility.h"
#include "foundation/tweens/execute_on_main_thread_controller.h"
#include "foundation/language/game_language.h"
#include "foundation/facade/global_function.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/sound/sound_button_controller.h"
#include "foundation/sound/sound_controller.h"
#include "modes/scene_manager.h"
#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"

#include <string>

void StartSceneController::resetStatics() {
    showShopWeapon = false;
    showShopArmor = false;
    lastNotificationTime = -60.0f;
}

void StartSceneController::awake() {
    BannerAdsVisibility::Init();
    SoundController::InitSound();
    BackgroundAudioController::Init();
    if (BackgroundAudioController* music = BackgroundAudioController::i()) music->EnableSound(true);
    // Built here so the first shop visit and the first game do not pay for it.
    ShopArmorList::armors();
}

void StartSceneController::start() {
    engine::Time::setTargetFrameRate(kFrameRate);
    GlobalFunction::showAds(!RemoveAdsPref::IsAdRemoved());
    showBestScore();
    SoundButtonController::isSoundEnable();
    // The shop window that would reopen here is not part of this screen yet; the flags are
    // still consumed so a later screen does not act on a stale request.
    showShopWeapon = false;
    showShopArmor = false;
    ExecuteOnMainThreadController::Init();
}

void StartSceneController::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) engine::Application::quit();
}

void StartSceneController::playButton() { SceneManager::playingScene(); }

void StartSceneController::showBestScore() {
    engine::GameObject* label = engine::Scenes::find(kBestScorePath);
    engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::error(std::string("StartSceneController: no text at \"") + kBestScorePath +
                           "\"; the best score is not shown");
        return;
    }
    text->setText(GameLanguage::getText("SSBestScore") + ": " + std::to_string(GamePref::getScore()));
}

void StartSceneController::reflect(engine::TypeBuilder<StartSceneController>& t) {
    t.field("FreeGiftPanel", &StartSceneController::FreeGiftPanel);
    t.method("playButton", &StartSceneController::playButton);
}
