#pragma once
// The popup that opens a chest from the stock (template "Open Chest Popup"). Each call of
// OpenChest makes a new popup, so several may be open at once; the open button takes one chest
// of the popup's kind out of the stock and pays its coins and, with the chest's chance, a
// character the player does not own yet, which is granted and equipped.
//
// A popup pays only while its chest is still in stock when the button is pressed: two popups
// made for the last chest of a kind pay it once, and the later one closes without paying. A
// popup closed without being opened leaves its chest in stock and opens nothing after it; one
// that was opened opens the next chest in stock, if any, when it has closed.
#include "foundation/interface/popup.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/shop_chest_list.h"

#include <optional>
#include <vector>

class OpenChestPopupController : public engine::Component {
public:
    static constexpr const char* kTemplate = "Open Chest Popup";

    /// The chest being opened, set by OpenChest.
    ShopChestList::Chest chest;
    engine::Ref<engine::Image> chestImage;
    std::vector<engine::Ref<engine::Text>> rewardedCoinTexts;
    std::vector<engine::Ref<engine::Image>> rewardWarriorImages;
    /// 0: the coins-only result, 1: the coins-and-character result.
    std::vector<engine::Ref<engine::Transform>> rewardedTransforms;
    engine::Ref<engine::Transform> OpenButtonTransform;
    engine::Ref<engine::AudioSource> AudioSource;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<Popup> popup;
    /// True while this popup holds the music down.
    bool volumeDown = false;

    /// Seconds of real time from the press to the counters' count-up and to the reward sound.
    static constexpr float kCountersDelay = 1.15f;
    static constexpr float kSoundDelay = 0.7f;

    /// Opens a popup for `chest`, or with none for the first chest in stock; nothing when that
    /// is none. Returns the new popup (null when none was made).
    static OpenChestPopupController* OpenChest(const ShopChestList::Chest* chest);
    static bool IsAvailable();

    engine::Animator* anim();

    void OpenButton();
    void CloseButton();
    void OpenChestImage();
    void ChestFullyClosed();
    void RewardedSound();

    /// Whether this popup's open button has paid; the character won, -1 for none.
    bool hasOpened() const { return opened_; }
    int wonArmor() const { return wonArmor_; }

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<OpenChestPopupController>& t);

private:
    /// Grants a character not owned yet with the chest's chance; its table position, or -1.
    int drawCharacter();
    void releaseMusic();
    bool opened_ = false;
    bool closed_ = false;
    int wonArmor_ = -1;
};
