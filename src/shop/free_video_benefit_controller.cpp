/*
 * Runs a daily ladder of three video rewards: coins, diamonds, then coins again. Progress lives in
 * the preference store as a date and a count; isAvailable clears the count when the date changes,
 * and ShowNotification uses the count to choose the visible panel. The buttons go through
 * afterVideo, which pays only after a successful video, and then store the new count. Call
 * isAvailable before ShowNotification, which reads the count without checking the date.
 */
#include "shop/free_video_benefit_controller.h"

#include "foundation/facade/global_function.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/core/clock.h"
#include "platform/store/preference_store.h"
#include "wallet/coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

#include <string>

namespace {
constexpr float kCounterDuration = 0.6f;

// Derived from the date key, so changing FreeVideoBenefitKey moves both stored values together.
std::string countKey() { return FreeVideoBenefitController::FreeVideoBenefitKey + "Count"; }

void setLabels(const std::vector<engine::Ref<engine::Text>>& labels, int bonus) {
    std::string text(1, '+'); // built in two steps: "+" + to_string trips a false warning at -O3
    text += std::to_string(bonus);
    for (const engine::Ref<engine::Text>& label : labels)
        if (label) label->setText(text);
}
} // namespace

void FreeVideoBenefitController::reflect(engine::TypeBuilder<FreeVideoBenefitController>& t) {
    t.field("Coin1Text", &FreeVideoBenefitController::Coin1Text);
    t.field("Diamond2Text", &FreeVideoBenefitController::Diamond2Text);
    t.field("Coin3Text", &FreeVideoBenefitController::Coin3Text);
    t.field("Content1", &FreeVideoBenefitController::Content1);
    t.field("Content2", &FreeVideoBenefitController::Content2);
    t.field("Content3", &FreeVideoBenefitController::Content3);
    // The registered name is "Popup" with a capital although the member is popup, so the two must
    // not be assumed to match.
    t.field("Popup", &FreeVideoBenefitController::popup);
    t.field("bonusCoin1", &FreeVideoBenefitController::bonusCoin1);
    t.field("bonusDiamond2", &FreeVideoBenefitController::bonusDiamond2);
    t.field("bonusCoin3", &FreeVideoBenefitController::bonusCoin3);
    t.method("SetView", &FreeVideoBenefitController::SetView);
    t.method("Button1Clicked", &FreeVideoBenefitController::Button1Clicked);
    t.method("Button2Clicked", &FreeVideoBenefitController::Button2Clicked);
    t.method("Button3Clicked", &FreeVideoBenefitController::Button3Clicked);
}

bool FreeVideoBenefitController::isAvailable() {
    const std::string today = engine::Clock::todayText();
    // This query also writes: the first call on a new date resets the count and stores the date,
    // so later calls that day keep the progress.
    if (engine::PreferenceStore::getString(FreeVideoBenefitKey, "") != today) {
        // The count is cleared and saved before the date. In the reverse order, a stop between the
        // two would leave the old count standing under today's date.
        SetVideoBenefitCount(0);
        engine::PreferenceStore::setString(FreeVideoBenefitKey, today);
        engine::PreferenceStore::save();
    }
    return GetFreeVideoBenefitCount() < kSteps;
}

FreeVideoBenefitController* FreeVideoBenefitController::ShowNotification() {
    auto* view = UniGOFunc::InstantiatePopupAdsSize<FreeVideoBenefitController>(kTemplate);
    if (view) view->SetView(GetFreeVideoBenefitCount());
    return view;
}

int FreeVideoBenefitController::GetFreeVideoBenefitCount() { return engine::PreferenceStore::getInt(countKey(), 0); }

void FreeVideoBenefitController::SetVideoBenefitCount(int count) {
    engine::PreferenceStore::setInt(countKey(), count);
    engine::PreferenceStore::save();
}

void FreeVideoBenefitController::SetView(int index) {
    const engine::Ref<engine::Transform>* contents[] = {&Content1, &Content2, &Content3};
    // An index other than 0 or 1 selects the third panel, so even a finished count of 3 leaves one
    // panel visible.
    const int shown = index == 0 ? 0 : index == 1 ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (*contents[i]) (*contents[i])->gameObject()->setActive(i == shown);
}

void FreeVideoBenefitController::start() {
    setLabels(Coin1Text, bonusCoin1);
    setLabels(Diamond2Text, bonusDiamond2);
    setLabels(Coin3Text, bonusCoin3);
}

void FreeVideoBenefitController::onDisable() { engine::destroy(gameObject()); }

// pay is a plain function pointer, so the buttons' lambdas capture nothing and receive the popup
// as an argument. If the popup is gone when the video ends, nothing is paid and the count stays as
// it was.
void FreeVideoBenefitController::afterVideo(void (*pay)(FreeVideoBenefitController&)) {
    engine::Ref<FreeVideoBenefitController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self, pay](bool success) {
                                           if (success && self) pay(*self);
                                       },
                                       this);
}

void FreeVideoBenefitController::Button1Clicked() {
    afterVideo([](FreeVideoBenefitController& view) {
        GamePref::addCoin(view.bonusCoin1);
        CoinController::UpdateUIAll(0.0f, kCounterDuration);
        view.SetView(1);
        // A fixed value, not an increment: paying this step twice still leaves the count at 1.
        SetVideoBenefitCount(1);
    });
}

void FreeVideoBenefitController::Button2Clicked() {
    afterVideo([](FreeVideoBenefitController& view) {
        GamePref::addDiamond(view.bonusDiamond2);
        DiamondController::UpdateUIAll(0.0f, kCounterDuration);
        view.SetView(2);
        SetVideoBenefitCount(2);
    });
}

void FreeVideoBenefitController::Button3Clicked() {
    afterVideo([](FreeVideoBenefitController& view) {
        GamePref::addCoin(view.bonusCoin3);
        CoinController::UpdateUIAll(0.0f, kCounterDuration);
        // There is no fourth panel, so the last step hides the popup where the others call
        // SetView.
        if (view.popup) view.popup->hide();
        SetVideoBenefitCount(3);
    });
}
