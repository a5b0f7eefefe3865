/*
 * Opens the quest window from a button and shows on that button whether a quest is waiting to be
 * claimed. The marker is not watched: it is read from the shared quest list whenever
 * UpdateContent() runs, so code that changes claims must call UpdateButton() afterwards.
 */
#include "shop/achievement_button_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "platform/core/core.h"
#include "shop/archievement_controller.h"
#include "shop/archievement_list.h"

void AchievementButtonController::showAchievement() {
    // The window opens below whether or not an ad was requested.
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0) GlobalFunction::showInterstitialAds();
    ArchievementController::showAchievementPopup();
}

void AchievementButtonController::UpdateContent() {
    engine::GameObject* highLight = gameObject()->findChild(kHighLight);
    // A button without the marker child is left as it is.
    if (!highLight) return;
    highLight->setActive(ArchievementList::instance().hasUnClaimedAchievement());
}

void AchievementButtonController::UpdateButton() {
    for (AchievementButtonController* button : engine::Scenes::findObjectsOfType<AchievementButtonController>())
        button->UpdateContent();
}

void AchievementButtonController::reflect(engine::TypeBuilder<AchievementButtonController>& t) {
    t.method("showAchievement", &AchievementButtonController::showAchievement);
    t.method("UpdateContent", &AchievementButtonController::UpdateContent);
}
