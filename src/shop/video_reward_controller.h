#pragma once
// The video reward popup ("VideoReward", and "VideoReward_T" that a video item picked up in play
// opens after a successful video). It rolls a small bundle - two kinds of play item, one to
// three pieces each, and 100 or 200 coins - and pays it when the player collects. A rolled
// bundle stays pending until collected; collecting clears it, so a second collect pays nothing.
//
// The kinds on offer are authored on the template (at least two); the pair favours the kinds
// the player holds fewer than five of.
#include "platform/assets/sprite.h"
#include "platform/core/core.h"
#include "platform/core/static_resets.h"
#include "shop/video_reward_coin_content_controller.h"
#include "shop/video_reward_item_content_controller.h"

#include <string>
#include <vector>

class VideoRewardController : public engine::Component {
public:
    struct ItemInfo {
        /// "health", "super damage", "shield"; any other name is freeze. Compared exactly.
        std::string name;
        engine::Ref<engine::Sprite> sprite;
        /// Random sort key of the last roll.
        int subID = 0;
        /// Pieces rolled.
        int collectNumber = 0;
        /// The stock when rolled.
        int paramCurrentItemNumber = 0;

        static void reflect(engine::TypeBuilder<ItemInfo>& t);
    };

    engine::Ref<VideoRewardItemContentController> item1;
    engine::Ref<VideoRewardItemContentController> item2;
    std::vector<ItemInfo> itemsInfo;
    engine::Ref<VideoRewardCoinContentController> coinItem;
    /// The live popup: set when one wakes, cleared when that one is destroyed.
    static inline engine::Ref<VideoRewardController> instance;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { instance = {}; });
    /// The pending pair; empty when nothing is pending.
    std::vector<ItemInfo> items;
    /// The pending coins; 0 when nothing is pending.
    int numberOfCoin = 0;

    static constexpr const char* kTemplate = "VideoReward";
    /// A kind held fewer times than this is preferred for the pair.
    static constexpr int kLowStock = 5;

    /// Rolls and shows a new bundle. Logged, and nothing pending, with fewer than two kinds.
    void UpdateContent();
    /// Hides the popup and pays the pending bundle, if any.
    void collectButton();

    /// When a video counts as ready, asks for one; on success showVideoReward.
    static void potentialVideoReward();
    /// The live popup (or a new one), with a fresh bundle, shown.
    static void showVideoReward();
    /// A new popup from the template under the scene's first canvas; null (logged) without one.
    static VideoRewardController* newVideoRewardView();

    /// Pieces for a weighted share `fw` (f times w): 1 up to 0.999/2.999, 2 up to 1.999/2.999,
    /// else 3.
    static int piecesFor(float fw);
    /// Coins for a weighted share: 100 up to 0.999/1.999, else 200.
    static int coinsFor(float fw);
    /// The current stock of a kind by its name.
    static int stockOf(const std::string& name);

    void awake() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<VideoRewardController>& t);

private:
    static void addStock(const std::string& name, int pieces);
};
