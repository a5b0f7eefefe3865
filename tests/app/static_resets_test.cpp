// Every run-wide game static comes back to its start value with a World reset, so no test (and no
// played game) leaks into the next one.
#include "combat/ai/automatic_stickman_controller.h"
#include "foundation/ads/banner_ads_visibility.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "foundation/tweens/sequence_action.h"
#include "foundation/utilities/uni_go_func.h"
#include "modes/escape_detector.h"
#include "modes/game_play_guide_controller.h"
#include "modes/playing_scene_controller.h"
#include "modes/start_scene_controller.h"
#include "modes/trial_scene_controller.h"
#include "online/global_online_function.h"
#include "platform/core/core.h"
#include "shop/archievement_list.h"
#include "wallet/global_coin_function.h"
#include "wallet/shop_armor_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// `dirty` moves a static away from its start value and `clean` tells whether it is back there. The
// value set by `dirty` must differ from the start value, or the case would pass without any reset.
struct StaticCase {
    const char* name;
    std::function<void()> dirty;
    std::function<bool()> clean;
};

// Most rows set something and expect it cleared. RemoveAdsPref::OnRemoveAd runs the other way: it
// holds a callback from the start, so its row empties it and expects a callback again.
TEST(StaticResetsTest, WorldResetBringsEveryGameStaticBack) {
    const StaticCase cases[] = {
        {"PlayingSceneController::playing", [] { PlayingSceneController::playing = true; },
         [] { return !PlayingSceneController::playing; }},
        {"AutomaticStickmanController difficulty",
         [] {
             // All three values differ from the start values 3, 6 and 4.5, so a reset that forgets
             // one of them is noticed.
             AutomaticStickmanController::perfectShotCountMin = 1;
             AutomaticStickmanController::perfectShotCountMax = 1;
             AutomaticStickmanController::shootDelay = 3.0f;
         },
         [] {
             // The default difficulty is repeated here as literals and must be changed together
             // with the defaults. Comparing floats with == is sound because 4.5 is exact in binary
             // and is assigned, not calculated.
             return AutomaticStickmanController::perfectShotCountMin == 3 &&
                    AutomaticStickmanController::perfectShotCountMax == 6 &&
                    AutomaticStickmanController::shootDelay == 4.5f;
         }},
        {"StartSceneController",
         [] {
             // The start time is -60, not 0, so a reset that merely zeroed the field would fail.
             StartSceneController::showShopWeapon = true;
             StartSceneController::lastNotificationTime = 5;
         },
         [] { return !StartSceneController::showShopWeapon && StartSceneController::lastNotificationTime == -60.0f; }},
        {"EscapeDetector::escapers", [] { EscapeDetector::escapers.emplace_back(nullptr); },
         [] { return EscapeDetector::escapers.empty(); }},
        {"GlobalFunction callbacks", [] { GlobalFunction::returnSale = [](std::vector<int>) {}; },
         [] { return !GlobalFunction::returnSale; }},
        {"GlobalVariable",
         [] {
             // The text is checked for being empty and the timer for 30, so both kinds of start
             // value are covered.
             GlobalVariable::timerad = 1.0f;
             GlobalVariable::banneradmob.push_back('x');
         },
         [] { return GlobalVariable::timerad == 30.0f && GlobalVariable::banneradmob.empty(); }},
        {"RemoveAdsPref::OnRemoveAd", [] { RemoveAdsPref::OnRemoveAd = nullptr; },
         [] { return static_cast<bool>(RemoveAdsPref::OnRemoveAd); }},
        {"BannerAdsVisibility::AdsVisible", [] { BannerAdsVisibility::AdsVisible = true; },
         [] { return !BannerAdsVisibility::AdsVisible; }},
        {"ShopArmorList trial",
         [] {
             // The trial position returns to -1, because 0 is a real table row and would name a
             // character.
             ShopArmorList::inTrial = true;
             ShopArmorList::TrialWeaponID = 3;
         },
         [] { return !ShopArmorList::inTrial && ShopArmorList::TrialWeaponID == -1; }},
        {"GlobalCoinFunction callbacks", [] { GlobalCoinFunction::returnfloatValue = [](std::vector<float>) {}; },
         [] { return !GlobalCoinFunction::returnfloatValue; }},
        {"GlobalOnlineFunction callbacks", [] { GlobalOnlineFunction::onSuccessIPPort = [] {}; },
         [] { return !GlobalOnlineFunction::onSuccessIPPort; }},
        {"TrialSceneController",
         [] {
             // Here 0 is the start value of both positions, unlike the -1 of the trial in
             // ShopArmorList.
             TrialSceneController::weaponID = 3;
             TrialSceneController::armorID = 2;
         },
         [] { return TrialSceneController::weaponID == 0 && TrialSceneController::armorID == 0; }},
        {"GamePlayGuideController::inGuide", [] { GamePlayGuideController::inGuide = true; },
         [] { return !GamePlayGuideController::inGuide; }},
        {"ArchievementList reports of the run", [] { ArchievementList::instance().addKillEnemyArchievement(1); },
         [] { return ArchievementList::instance().count(ArchievementList::KillEnemy) == 0; }},
        {"SequenceAction queue",
         [] {
             // The queued action does nothing, so it would be harmless if it were run. The queue
             // and its flag are dirtied together, since both must come back.
             SequenceAction::actions.push_back([] {});
             SequenceAction::haveAction = true;
         },
         [] { return SequenceAction::actions.empty() && !SequenceAction::haveAction; }},
        {"UniGOFunc platform check", [] { UniGOFunc::_platformNewVersion = 1; },
         [] { return UniGOFunc::_platformNewVersion == 0; }},
    };
    // Everything is dirtied before the one reset, and checked only after it. That way a single
    // reset has to restore all rows at once, and a reset step that disturbs another row's static
    // shows up too.
    for (const StaticCase& c : cases) c.dirty();
    engine::World::get().reset();
    // EXPECT lets the loop go on after a failure, so one run names every static that survived.
    for (const StaticCase& c : cases) EXPECT_TRUE(c.clean()) << c.name << " survived a World reset";
}

} // namespace
