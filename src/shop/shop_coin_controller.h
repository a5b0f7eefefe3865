#pragma once
// The shop window (template "ShopCoins"), opened on one of its tabs: 0 weapons, 1 coin packs,
// 3 characters, 4 diamond packs. The window itself is built with the shop; until its template
// exists, `openWindow` finds none and says so in the log, and callers open nothing.
//
// The coin packs: a pack's button grants it; the first grant of a pack pays twice its coins,
// later ones its coins and its bonus. Each grant advances the coin-buying quest by one, counts
// the coin counters up, raises onCoinAdd and flies a coin burst from the pack to the coin icon.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/core.h"
#include "platform/core/event.h"
#include "platform/core/type_registry.h"

class CollectedCoinController;
class ShopCoinFirstBuyController;
class ShopCoinPriceUpdate;

class ShopCoinController : public engine::Component {
public:
    static constexpr const char* kTemplate = "ShopCoins";

    /// The burst's target.
    engine::Ref<engine::Transform> coinIcon;
    engine::Ref<CollectedCoinController> collectedCoinSimulate;
    /// Raised after every coin-pack grant.
    engine::Event<> onCoinAdd;
    /// Set when a grant or choice changed the fighter; closing the window then reloads.
    bool changedWeapon = false;
    engine::Ref<ShopCoinFirstBuyController> firstbuyController;
    engine::Ref<ShopCoinPriceUpdate> priceUpdate;
    /// Played when a coin pack is granted.
    engine::Ref<engine::AudioSource> audioSource;
    /// The coin-pack row whose button was pressed last.
    engine::Ref<engine::Transform> lastTouchButton;

    /// Shows the window on `tab`.
    void show(int tab);

    /// A new window cloned from the template under the top canvas, keeping its local placement;
    /// null (logged) while there is no template or canvas.
    static ShopCoinController* openWindow();

    /// Remembers `row` (a coin-pack row) and grants its pack.
    void TouchButton(engine::Transform* row);
    /// TouchButton with the coin-pack row at `position` (what the rows' buttons are bound to).
    void TouchButtonAt(int position);
    /// Grants `numberOfCOin` coins with the counters, the quest, onCoinAdd and the burst.
    void addCoin(int numberOfCOin);

    static void ItemBuySound();
    void BuyCoinSound();

    void start() override;

    static void reflect(engine::TypeBuilder<ShopCoinController>& t);

private:
    void grantLastTouched();
};
