/*
 * Fills five text fields at start, one per rank, with the bonus coins of the quest asset named
 * after that rank. A missing quest is logged and leaves its text as it was, and the remaining
 * ranks are still filled.
 */
#include "online/online_achievement_guide_controller.h"

#include "foundation/language/game_language.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "shop/archievement_interface.h"

void OnlineAchievementGuideController::reflect(engine::TypeBuilder<OnlineAchievementGuideController>& t) {
    t.field("Top1", &OnlineAchievementGuideController::Top1);
    t.field("Top2", &OnlineAchievementGuideController::Top2);
    t.field("Top3", &OnlineAchievementGuideController::Top3);
    t.field("Top4", &OnlineAchievementGuideController::Top4);
    t.field("Top5", &OnlineAchievementGuideController::Top5);
}

// The rank goes into the localized text, and the coins follow after a space: with 50 coins, rank 2
// ends in "50    + 1" and rank 4 in "50".
std::string OnlineAchievementGuideController::line(int rank, int coins) {
    std::string text = engine::text::format(GameLanguage::getText("OnlineTopPlayerRewardText"), rank);
    text += ' ';
    text += std::to_string(coins);
    if (rank <= 3) text += "    + 1";
    return text;
}

void OnlineAchievementGuideController::start() {
    // Pointers to the fields in rank order, so rank 1 sits at index 0.
    engine::Ref<engine::Text>* texts[] = {&Top1, &Top2, &Top3, &Top4, &Top5};
    for (int rank = 1; rank <= 5; ++rank) {
        const std::string asset = "OnlineTopAchievement" + std::to_string(rank);
        engine::Ref<ArchievementInterface> quest = engine::Resources::load<ArchievementInterface>(asset);
        if (!quest) {
            engine::Log::error("The reward guide finds no quest \"" + asset + "\"");
            continue;
        }
        if (engine::Text* text = texts[rank - 1]->get()) text->setText(line(rank, quest->getBonusCoin()));
    }
}
