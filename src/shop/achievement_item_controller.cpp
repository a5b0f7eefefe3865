/*
 * Draws one quest table row into the child objects of its game object and handles its claim. The
 * quest is looked up by achievementID on each use, so nothing about it is cached here except
 * IsClaimable. UpdateView() derives texts, bar, chest and buttons from the quest's current
 * progress; claim() changes the quest first and then redraws from the inside out: this row, the
 * window around it, the menu buttons.
 */
#include "shop/achievement_item_controller.h"

#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/core/core.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/achievement_button_controller.h"
#include "shop/archievement_controller.h"
#include "shop/archievement_list.h"
#include "shop/shop_chest_list.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kCountColour = "<color=\"#00ffff\">";

// Gives null when the path or a text below it is missing, so a row laid out without some label is
// still drawn.
engine::Text* textUnder(engine::GameObject* row, const char* path) {
    engine::GameObject* go = row->findChild(path);
    return go ? go->getComponentInChildren<engine::Text>(true) : nullptr;
}

void setText(engine::GameObject* row, const char* path, const std::string& value) {
    if (engine::Text* t = textUnder(row, path)) t->text = value;
}

void setActive(engine::GameObject* row, const char* path, bool active) {
    if (engine::GameObject* go = row->findChild(path)) go->setActive(active);
}

// Keeps a bad index from reaching the table: negative values and kRowCount or more give null.
ArchievementList::ArchievementInfo* rowOf(int row) {
    if (row < 0 || static_cast<size_t>(row) >= ArchievementList::kRowCount) return nullptr;
    return &ArchievementList::instance().archievements[static_cast<size_t>(row)];
}

ArchievementInterface* questOf(int row) {
    ArchievementList::ArchievementInfo* info = rowOf(row);
    return info ? info->script() : nullptr;
}

} // namespace

engine::RectTransform* AchievementItemController::RectTransform() { return gameObject()->rectTransform(); }

void AchievementItemController::UpdateView() {
    ArchievementInterface* quest = questOf(achievementID);
    if (!quest) {
        // With no quest to show, the labels keep their old contents, but the row must not count as
        // claimable.
        IsClaimable = false;
        return;
    }
    engine::GameObject* row = gameObject();
    setText(row, "Description", quest->description());
    setText(row, "Coin", std::to_string(quest->getBonusCoin()));

    const int p = quest->progress();
    const int m = quest->maximumValue;
    std::string count;
    float fill = 0.0f;
    if (quest->rewardOnceADay) {
        // Progress 7 of 5 shows as 5/5 with a full bar; progress 2 of 5 shows as 2/5 with the bar
        // at 0.4.
        count = kCountColour + std::to_string(std::min(p, m)) + "</color>/" + std::to_string(m);
        // A target of 0 or less is reached from the start.
        fill = m > 0 ? std::clamp(static_cast<float>(p) / static_cast<float>(m), 0.0f, 1.0f) : 1.0f;
    } else {
        // Other quests count claims instead of progress. After 2 claims the row reads 2/3 with an
        // empty bar while the target is unmet, and 3/3 with a full bar once it is reached.
        const int claims = quest->rewardedCount().getValue();
        const int shown = p < m ? claims : claims + 1;
        count = kCountColour + std::to_string(shown) + "</color>/" + std::to_string(claims + 1);
        fill = p < m ? 0.0f : 1.0f;
    }
    if (engine::GameObject* countObject = row->findChild("Count")) {
        if (auto* t = countObject->getComponentInChildren<engine::Text>(true)) t->text = count;
        if (engine::GameObject* top = countObject->findChild("Process/Top"))
            if (auto* bar = top->getComponent<engine::Image>()) bar->fillAmount = fill;
    }

    // A negative id means no chest, and an id past the end of the chest list is ignored.
    if (quest->chestID >= 0) {
        const auto& chests = ShopChestList::chests();
        if (static_cast<size_t>(quest->chestID) < chests.size()) {
            const std::string& image = chests[static_cast<size_t>(quest->chestID)].ResourceImage;
            if (ChestImage) {
                // If the sprite cannot be loaded, the picture already there stays.
                if (auto sprite = engine::Resources::load<engine::Sprite>(image)) ChestImage->sprite = sprite;
            }
            if (ChestTranform) ChestTranform->gameObject()->setActive(true);
        }
    }

    // rowOf() cannot be null here, because a quest was found through the same index. Types count
    // from 0 and are displayed from 1.
    setText(row, "Order", std::to_string(rowOf(achievementID)->type + 1));

    // Comes before the target test, since a quest claimed today may still have its progress at the
    // target and would be offered again.
    if (quest->rewardOnceADay && quest->isPickedRewardToday()) {
        IsClaimable = false;
        row->setActive(false);
        return;
    }
    IsClaimable = p >= m;
    setActive(row, "Claim", IsClaimable);
    setActive(row, "Nonclaim", !IsClaimable);
}

void AchievementItemController::claim() {
    ArchievementInterface* quest = questOf(achievementID);
    // The button shows only at the target; a press that races a renewal pays nothing.
    if (!quest || quest->progress() < quest->maximumValue) return;
    // Must precede the redraws, which read the claim state this call changes.
    quest->setPicked();
    UpdateView();
    // The window may now have to show another quest of the same type in place of this one.
    if (auto* window = gameObject()->getComponentInParent<ArchievementController>()) window->UpdateView();
    AchievementButtonController::UpdateButton();
    engine::services::analytics().logEvent(engine::services::AnalyticsService::EventUnlockAchievement,
                                           "Unlock_Achievement", rowOf(achievementID)->scriptName);
}

void AchievementItemController::reflect(engine::TypeBuilder<AchievementItemController>& t) {
    t.field("achievementID", &AchievementItemController::achievementID);
    t.field("ChestTranform", &AchievementItemController::ChestTranform);
    t.field("ChestImage", &AchievementItemController::ChestImage);
    t.method("claim", &AchievementItemController::claim);
    t.method("UpdateView", &AchievementItemController::UpdateView);
}
