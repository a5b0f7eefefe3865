#pragma once
// The shop window (template "ShopCoins"): parallel lists of tab panels and tab buttons, opened on
// one tab by the counters, the start screen and the opponent search. Tabs used by callers: 0
// weapons, 1 coin packs, 3 characters, 4 diamond packs; any other panel is reached through its
// tab button. A row that grants or equips a weapon or a character sets `changedWeapon`; closing
// the window then reloads the current scene so the new choice takes effect.
//
// The window is hidden, not destroyed, when it closes; its creator keeps it and shows it again.
// Times are seconds of real time.
//
// The coin packs: a pack's button grants it; the first grant of a pack pays twice its coins,
// later ones its coins and its bonus. Each grant advances the coin-buying quest by one, counts
// the coin counters up, raises onCoinAdd and flies a coin burst from the pack to the coin icon.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/core/static_resets.h"
#include "platform/ui/button.h"

#include <vector>

class CollectedCoinController;
class ShopCoinFirstBuyController;
class ShopCoinPriceUpdate;

class ShopCoinController : public engine::Component {
public:
    static constexpr const char* kTemplate = "ShopCoins";
    /// The audio resource of the item-bought sound.
    static constexpr const char* kItemBoughtClip = "mua vat pham";
    /// A close this soon after a show is ignored (a double press on the opening button).
    static constexpr float kCloseGuardSeconds = 0.5f;
    static constexpr int kWeaponTab = 0;
    static constexpr int kCoinTab = 1;
    static constexpr int kArmorTab = 3;
    static constexpr int kDiamondTab = 4;

    // Authored fields, in the order the scene data knows them.
    /// Target of the coin burst.
    engine::Ref<engine::Transform> coinIcon;
    /// The coin burst inside the window; hidden before the window's first frame.
    engine::Ref<CollectedCoinController> collectedCoinSimulate;
    /// Raised after every coin-pack grant.
    engine::Event<> onCoinAdd;
    /// A weapon or character was granted or equipped since the window last closed.
    bool changedWeapon = false;
    /// Played when a coin pack is granted.
    engine::Ref<engine::AudioSource> audioSource;
    /// The tab panels and, parallel to them, their buttons.
    std::vector<engine::Ref<engine::Transform>> Panels;
    std::vector<engine::Ref<engine::Button>> Tabs;
    /// The coins-granted clip.
    engine::Ref<engine::AudioClip> MuaVang;
    /// The coin-pack row whose button was pressed last.
    engine::Ref<engine::Transform> lastTouchButton;
    /// Real time since start-up at the last show.
    float lastShowTime = 0.0f;
    /// Found before the first frame: on the window's own object, and among its descendants.
    engine::Ref<ShopCoinFirstBuyController> firstbuyController;
    engine::Ref<ShopCoinPriceUpdate> priceUpdate;

    /// The item-bought clip, loaded on first use and kept for the run.
    static inline engine::Ref<engine::AudioClip> MuaVatPhamAudio;
    static void resetStatics() { MuaVatPhamAudio.reset(); }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    /// Opens the window on tab `id`, above its siblings; every row runs its enable steps again.
    void show(int id);
    /// Shows panel `id` alone; its tab button is the one that cannot be pressed.
    void switchTab(int id);
    /// Hides the window (ignored within 0.5 s of the last show) and reloads the current scene
    /// when a choice changed.
    void close();
    /// The item-bought sound on the shared one-shot source.
    static void ItemBuySound();
    /// `MuaVang` on the shared one-shot source.
    void BuyCoinSound();

    /// The window that contains `component` (its nearest ancestor window), or null.
    static ShopCoinController* containing(const engine::Component& component);
    /// Marks the window that contains `component` changed; a row outside a window marks nothing.
    static void markChanged(const engine::Component& component);

    /// Remembers `row` (a coin-pack row) and grants its pack.
    void TouchButton(engine::Transform* row);
    /// TouchButton with the coin-pack row at `position` (what the rows' buttons are bound to:
    /// bindings carry numbers, not objects).
    void TouchButtonAt(int position);
    /// Grants `numberOfCOin` coins with the counters, the quest, onCoinAdd and the burst.
    void addCoin(int numberOfCOin);

    /// A new window cloned from the template under the top canvas, keeping its local placement;
    /// null (logged) while there is no template or canvas.
    static ShopCoinController* openWindow();
    /// Opens the window `held` names on `tab`, first making one when `held` is empty (never set,
    /// or gone with its scene).
    static void showIn(engine::Ref<ShopCoinController>& held, int tab);

    void start() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<ShopCoinController>& t);

private:
    void grantLastTouched();
};
