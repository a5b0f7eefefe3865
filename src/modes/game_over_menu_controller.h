#pragma once
// The end panel of the endless one-player game: the score, the best and the coins of the game,
// the daily first-game bonus (200 coins, once per local calendar day), a new best celebrated
// (fireworks, leaderboard, analytics) only when the score is strictly above the best read when
// the game began, a win or lose sound, and one doubling of the picked-up coins for a rewarded
// video. The panel never writes the best score: the game stores it, only when beaten.
//
// Expected below the panel: the texts "Param/Score/Value" and "Param/Best/Value", a text inside
// "Param/Coin" and the inactive object "Firework".
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <cstdint>

class GameOverMenuController : public engine::Component {
public:
    /// Added to the panel when it is created, volume 1.
    engine::Ref<engine::AudioSource> audioSource;
    /// Resource "win", loaded when the panel is created.
    engine::Ref<engine::AudioClip> win;
    /// Resource "thua", loaded when the panel is created.
    engine::Ref<engine::AudioClip> lose;
    /// The title block, the block of values, the double-coins button and the block of buttons.
    engine::Ref<engine::RectTransform> TitleTransform;
    engine::Ref<engine::RectTransform> ParamTranform;
    engine::Ref<engine::RectTransform> X2Tranform;
    engine::Ref<engine::RectTransform> ButtonsTransform;
    /// Coins picked up in the game; 0 once doubled.
    int32_t rewardedCoin = 0;
    /// The daily bonus paid with this panel: 0 or 200.
    float FirstPlayCoin = 0.0f;

    /// Anchored positions of the closed-up layout without the double-coins button.
    static constexpr engine::Vec2 kTitleClosedUp{0.0f, 89.32813f};
    static constexpr engine::Vec2 kParamClosedUp{0.0f, 9.1f};
    static constexpr engine::Vec2 kButtonsClosedUp{0.0f, -222.2f};

    /// Fills and shows the panel; `best` is the best score read when the game's scene was made
    /// and `coin` the coins picked up in the game (already in the wallet).
    void setValue(int score, int best, int coin);
    /// The double-coins button: a rewarded video, and on its reward the picked-up coins once more.
    void DuplicateCoin();
    /// Hides the double-coins button and closes the gap, once nothing is left to double.
    void UpdateDuplicateCoinUI();

    void awake() override;
    void start() override;

    static void reflect(engine::TypeBuilder<GameOverMenuController>& t);

private:
    engine::Text* label(const char* path, bool inside = false) const;
    void showCoins(long long coins);
};
