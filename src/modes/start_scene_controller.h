#pragma once
// The start screen of "StartScene", the menu the splash and every game return to. When its
// objects are created it makes the run-wide helpers (the shared sound source, the music player)
// and switches the music on; before its first frame it sets 60 frames per second, writes the
// best score to "SinglePlayer/Score", applies the stored sound switch and creates the main-thread
// dispatcher; every frame the back key quits the application. Its buttons are bound by name in
// the scene data.
//
// The shop window, the popups and the other game modes join this screen as they are built.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

class StartSceneController : public engine::Component {
public:
    /// Hidden once the free item gift is granted; set in the scene data.
    engine::Ref<engine::GameObject> FreeGiftPanel;

    /// Set by the trial's end panels: the next start screen opens the shop on its weapon (or
    /// character) tab. Every start screen clears both.
    static inline bool showShopWeapon = false;
    static inline bool showShopArmor = false;
    /// Seconds of unscaled run time when the start-screen offers were last asked for.
    static inline float lastNotificationTime = -60.0f;

    /// The label below this path shows "<SSBestScore text>: <best score>".
    static constexpr const char* kBestScorePath = "SinglePlayer/Score";
    static constexpr int kFrameRate = 60;

    /// Back to the state of a new run (tests call it in SetUp).
    static void resetStatics();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    // Buttons.
    /// The endless one-player game, laid out for the stored hand.
    void playButton();

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<StartSceneController>& t);

private:
    void showBestScore();
};
