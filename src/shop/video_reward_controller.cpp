/*
 * Rolls and pays out a bundle of two items and some coins for a watched video.
 * potentialVideoReward plays the video and, on success, showVideoReward finds or clones the popup,
 * has UpdateContent roll the bundle and opens it. The roll is held in items and numberOfCoin until
 * collectButton adds it to the stored stock and coins and clears both. The static instance lets
 * later rewards reuse the same view.
 */
#include "shop/video_reward_controller.h"

#include "combat/items/item_number_count_controller.h"
#include "foundation/facade/global_function.h"
#include "foundation/interface/popup.h"
#include "platform/assets/resources.h"
#include "platform/core/random.h"
#include "platform/ui/canvas.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kCoinDuration = 0.6f;

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
} // namespace

void VideoRewardController::ItemInfo::reflect(engine::TypeBuilder<ItemInfo>& t) {
    t.field("name", &ItemInfo::name);
    t.field("sprite", &ItemInfo::sprite);
    t.field("subID", &ItemInfo::subID);
    t.field("collectNumber", &ItemInfo::collectNumber);
    t.field("paramCurrentItemNumber", &ItemInfo::paramCurrentItemNumber);
}

void VideoRewardController::reflect(engine::TypeBuilder<VideoRewardController>& t) {
    t.field("item1", &VideoRewardController::item1);
    t.field("item2", &VideoRewardController::item2);
    t.field("itemsInfo", &VideoRewardController::itemsInfo);
    t.field("coinItem", &VideoRewardController::coinItem);
    t.method("UpdateContent", &VideoRewardController::UpdateContent);
    t.method("collectButton", &VideoRewardController::collectButton);
}

void VideoRewardController::awake() { instance = engine::Ref<VideoRewardController>(this); }

void VideoRewardController::onDestroy() {
    // Cleared only if it still points here, so the end of an older view does not drop a newer one.
    if (instance.get() == this) instance = {};
}

// Gives 1 to 3 pieces: the lower bound of 0.001 makes the ceiling at least 1, and shares above 1
// are clamped. A share of 0.4 gives 1.2006, so 2 pieces.
int VideoRewardController::piecesFor(float fw) { return static_cast<int>(std::ceil(lerpClamped(0.001f, 3.0f, fw))); }

// Gives 100 or 200 coins. A share of 0.4 gives 0.8006, rounded up to 1, so 100 coins; 0.5 gives
// 1.0005 and so 200.
int VideoRewardController::coinsFor(float fw) {
    return static_cast<int>(std::ceil(lerpClamped(0.001f, 2.0f, fw))) * 100;
}

// A name that matches none of the three counts as the freeze item. addStock must keep the same
// names and fallback, or the stock checked would not be the stock paid into.
int VideoRewardController::stockOf(const std::string& name) {
    if (name == "health") return ItemPref::getHealthItem();
    if (name == "super damage") return ItemPref::getSuperDamageItem();
    if (name == "shield") return ItemPref::getShieldItem();
    return ItemPref::getFreezeItem();
}

void VideoRewardController::addStock(const std::string& name, int pieces) {
    if (name == "health") ItemPref::addHealthItem(pieces);
    else if (name == "super damage") ItemPref::addSuperDamageItem(pieces);
    else if (name == "shield") ItemPref::addShieldItem(pieces);
    else ItemPref::addFreezeItem(pieces);
}

void VideoRewardController::UpdateContent() {
    // Two kinds are needed because the first two candidates are taken below without a further
    // check.
    if (itemsInfo.size() < 2) {
        engine::Log::error("VideoRewardController on \"" + gameObject()->name() +
                           "\" needs at least two item kinds; no bundle is rolled");
        return;
    }
    for (ItemInfo& info : itemsInfo) {
        // A random sort key from 0 to 99, drawn anew for each roll; sorting by it shuffles the
        // candidates.
        info.subID = engine::Random::range(0, 100);
        info.paramCurrentItemNumber = stockOf(info.name);
    }
    std::vector<ItemInfo> candidates;
    for (const ItemInfo& info : itemsInfo)
        if (info.paramCurrentItemNumber < kLowStock) candidates.push_back(info);
    // With fewer than two kinds running low, all kinds compete, so a single low one is not sure of
    // a place.
    if (candidates.size() < 2) candidates = itemsInfo;
    // Equal keys keep the order of itemsInfo.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ItemInfo& a, const ItemInfo& b) { return a.subID < b.subID; });

    const float f = engine::Random::range(1.0f, 2.0f);
    // Three random weights are scaled to add up to 1 and share out f among the two items and the
    // coins. With f 1.5 and weights 0.2, 0.3 and 0.5 the shares are 0.3, 0.45 and 0.75, which give
    // 1 piece, 2 pieces and 200 coins.
    float w[3] = {engine::Random::value(), engine::Random::value(), engine::Random::value()};
    const float sum = w[0] + w[1] + w[2];
    // If all three draws are 0, equal shares avoid a division by zero.
    for (float& v : w) v = sum > 0.0f ? v / sum : 1.0f / 3.0f;

    // These are copies, so the piece counts set below do not change itemsInfo.
    items.assign(candidates.begin(), candidates.begin() + 2);
    items[0].collectNumber = piecesFor(f * w[0]);
    items[1].collectNumber = piecesFor(f * w[1]);
    numberOfCoin = coinsFor(f * w[2]);

    if (coinItem) coinItem->setValue(numberOfCoin);
    if (item1) item1->setValue(items[0].collectNumber, items[0].sprite);
    if (item2) item2->setValue(items[1].collectNumber, items[1].sprite);
}

void VideoRewardController::collectButton() {
    if (Popup* popup = getComponent<Popup>()) popup->hide();
    // No bundle was rolled or it is already collected; the popup still closes.
    if (items.empty()) return;
    if (numberOfCoin > 0) {
        GamePref::addCoin(numberOfCoin);
        CoinController::UpdateUIAll(0.0f, kCoinDuration);
    }
    for (const ItemInfo& info : items) {
        if (info.collectNumber <= 0) continue;
        addStock(info.name, info.collectNumber);
        // The labels are refreshed after the stock has been added, so they read the new number.
        for (ItemNumberCountController* label : engine::Scenes::findObjectsOfType<ItemNumberCountController>())
            label->UpdateNumberCount();
    }
    // Emptying the bundle makes a second press pay nothing.
    items.clear();
    numberOfCoin = 0;
}

void VideoRewardController::potentialVideoReward() {
    if (!GlobalFunction::checkreadyvideoads()) return;
    GlobalFunction::itemVideoRewardAds([] {},
                                       [](bool success) {
                                           if (success) showVideoReward();
                                       });
}

void VideoRewardController::showVideoReward() {
    // Reusing the view means a bundle not yet collected is replaced by the new roll.
    VideoRewardController* view = instance ? instance.get() : newVideoRewardView();
    if (!view) return;
    // Rolled before the popup opens, so it does not appear with old contents.
    view->UpdateContent();
    if (Popup* popup = view->getComponent<Popup>()) popup->show();
    else view->gameObject()->setActive(true);
}

// Clones the template under a canvas found in the scene. Returns null, with an error logged, when
// the template, the canvas or the component on the clone is missing; the caller then shows
// nothing.
VideoRewardController* VideoRewardController::newVideoRewardView() {
    engine::Ref<engine::GameObject> templ = engine::Resources::load<engine::GameObject>(kTemplate);
    engine::Log::info("potentialVideoReward Load Videodone");
    engine::Canvas* canvas = engine::Scenes::findObjectOfType<engine::Canvas>();
    if (!templ || !canvas) {
        engine::Log::error(std::string("The video reward popup needs its template \"") + kTemplate +
                           "\" and a canvas in the scene");
        return nullptr;
    }
    engine::GameObject* clone = engine::instantiate(templ.get(), canvas->gameObject());
    engine::Log::info("potentialVideoReward Load Instantiate done");
    auto* view = clone->getComponent<VideoRewardController>();
    // instance is set here as well as in awake, so the next reward finds this view even if its
    // awake has not run yet.
    if (!view) engine::Log::error(std::string("Template \"") + kTemplate + "\" has no VideoRewardController");
    else instance = engine::Ref<VideoRewardController>(view);
    return view;
}
