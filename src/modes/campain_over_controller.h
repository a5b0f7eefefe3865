#pragma once
// The campaign's end panel: "Victory" or "Lose", the scene's kills, a second value that is always
// 0 here, the picked-up coins with one doubling for a rewarded video, and a win or lose sound.
// No daily bonus and no best score. A won level offers the continue button (and no replay), a
// lost one the replay (and no continue), so a lost level can never move on to the next one.
//
// Expected below the panel: the texts "Param/Score/Value" and "Param/Best/Value", a text inside
// "Param/Coin", and in the block of buttons "ContinueButton" and "ReplayButton".
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <cstdint>

class CampainOverController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    /// Resources "win" and "thua", loaded when the panel is created.
    engine::Ref<engine::AudioClip> win;
    engine::Ref<engine::AudioClip> lose;
    /// The title block (it also carries the title text), the values, the double-coins button and
    /// the block of buttons.
    engine::Ref<engine::RectTransform> TitleTransform;
    engine::Ref<engine::RectTransform> ParamTranform;
    engine::Ref<engine::RectTransform> X2Tranform;
    engine::Ref<engine::RectTransform> ButtonsTransform;
    /// Coins picked up in the scene; 0 once doubled.
    int32_t rewardedCoin = 0;
    /// Always 0: the campaign pays no daily bonus.
    float FirstPlayCoin = 0.0f;

    /// Fills and shows the panel.
    void setValue(int kills, int headshots, int coin, bool isVictory);
    /// The double-coins button.
    void DuplicateCoin();
    /// Hides the double-coins button and closes the gap, once nothing is left to double.
    void UpdateDuplicateCoinUI();

    void awake() override;
    void start() override;

    static void reflect(engine::TypeBuilder<CampainOverController>& t);

private:
    engine::Text* label(const char* path, bool inside = false) const;
    void showCoins(long long coins);
    void showButton(const char* name, bool show);
};
