#pragma once
// The start screen of "StartScene", the menu the splash and every game return to. When its
// objects are created it warms up the run-wide services and tables; once before its first frame
// it sets 60 frames per second, writes the best score to "SinglePlayer/Score", applies the stored
// sound switch, reopens the shop window when a trial asked for it and opens at most one popup
// (the daily reward, else the free-spin notice, else a waiting chest, else an offer when the last
// one was asked for more than 30 s ago); every frame the back key quits the application. Its
// buttons are bound by name in the scene data.
//
// Modes and windows that are not built yet answer through their own stand-ins and say so in the
// log; a mode whose scene is not in the build list yet is not opened, with a log line.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <string>

class ShopCoinController;

class StartSceneController : public engine::Component {
public:
    /// The shop window this screen opened for a trial's request; reused while it exists.
    engine::Ref<ShopCoinController> shopCoin;
    /// Hidden once the free item gift is granted; set in the scene data.
    engine::Ref<engine::GameObject> FreeGiftPanel;

    /// Set by the trial's end panels: the next start screen opens the shop on its weapon (or
    /// character) tab. Every start screen clears both.
    static inline bool showShopWeapon = false;
    static inline bool showShopArmor = false;
    /// Seconds of unscaled run time when the start-screen offers were last asked for; the first
    /// start screen of a run may ask at once.
    static inline float lastNotificationTime = -60.0f;

    /// The label below this path shows "<SSBestScore text>: <best score>".
    static constexpr const char* kBestScorePath = "SinglePlayer/Score";
    static constexpr int kFrameRate = 60;
    /// Seconds between two offers of the start screen (a later screen within them opens none).
    static constexpr float kNotificationPause = 30.0f;
    /// What the free item gift grants for a watched video.
    static constexpr int kGiftCoins = 500;
    static constexpr int kGiftItems = 5;
    /// Shop window tabs.
    static constexpr int kWeaponTab = 0;
    static constexpr int kArmorTab = 3;

    /// Back to the state of a new run (tests call it in SetUp).
    static void resetStatics();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    // Buttons.
    /// The endless one-player game, laid out for the stored hand.
    void playButton();
    void twoPlayerButton();
    void CampaignButton();
    /// The online mode when its service is up, else the maintenance notice.
    void onlinePlayButton();
    void rateButton();
    void moreGameButton();
    /// The shop window on its weapon tab, through the screen's coin counter.
    void shopCoinButton();
    /// The prize wheel.
    void spinButton();
    /// 500 coins and 5 each of super damage, shield and freeze for a watched video; then the
    /// gift panel hides. A failed or missing video grants nothing.
    void GetFreeItemRewarded();

    /// The popup of this start, the first whose test passes.
    void openPopup();

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<StartSceneController>& t);

private:
    void showBestScore();
    void reopenShop();
    /// Runs `open` when the scene is in the build list, else says in the log that the mode is
    /// not built yet.
    static void openMode(const char* scene, const char* what, void (*open)());
};
