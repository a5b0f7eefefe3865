#pragma once
// The free video benefit ("Free Video Benefit"): three steps per calendar day, each paid for a
// rewarded video - 200 coins, then 20 diamonds, then 500 coins. The day's step count is stored
// with the day it belongs to; the first availability test of another day starts again at the
// first step. A step's success sets the count to that step's number (it does not add), so a
// step that succeeds twice pays twice without moving further.
//
// The popup is made for one showing and destroys its object once it is disabled.
#include "foundation/interface/popup.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

class FreeVideoBenefitController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> Coin1Text;
    std::vector<engine::Ref<engine::Text>> Diamond2Text;
    std::vector<engine::Ref<engine::Text>> Coin3Text;
    engine::Ref<engine::Transform> Content1;
    engine::Ref<engine::Transform> Content2;
    engine::Ref<engine::Transform> Content3;
    engine::Ref<Popup> popup;
    int bonusCoin1 = 200;
    int bonusDiamond2 = 20;
    int bonusCoin3 = 500;

    /// The stored day ("dd/MM/yyyy") of the count; the count itself is under this key + "Count".
    static inline const std::string FreeVideoBenefitKey = "FVBenefit";
    static constexpr const char* kTemplate = "Free Video Benefit";
    static constexpr int kSteps = 3;

    /// The daily reset, then whether a step is left today.
    static bool isAvailable();
    /// A new popup from the template, showing the step of the stored count; null (logged) when
    /// it cannot be made.
    static FreeVideoBenefitController* ShowNotification();
    static int GetFreeVideoBenefitCount();
    static void SetVideoBenefitCount(int count);

    /// Shows the step's content only: 0 the first, 1 the second, any other the third.
    void SetView(int index);
    void Button1Clicked();
    void Button2Clicked();
    void Button3Clicked();

    void start() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<FreeVideoBenefitController>& t);

private:
    /// Asks for a video; on success runs `pay` on this popup while it exists.
    void afterVideo(void (*pay)(FreeVideoBenefitController&));
};
