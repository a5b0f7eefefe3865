#pragma once
// The sale popup ("SalePopup"): one item package that has a sale today, with the preview cards
// of its contents and its buy button. It opens from a delayed trigger placed in scenes (a random
// package, at most every 5 minutes), from the today's-sale button and from the start screen's
// offer rotator (both in daily rotation: the first showings of a day go through the packages on
// sale in catalogue order). The popup is reused while it exists in the scene; with no package on
// sale it removes itself as soon as it tries to choose one.
//
// A package is on sale when its asset offers it and its sale is neither 0 nor 100. Without the
// outside offer service no package has a sale.
#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <string>

class SalePopupController : public engine::Component {
public:
    /// Found on the object on first use.
    engine::Ref<engine::Animator> _anim;
    /// Catalogue position of the package shown; -1 until one is chosen.
    int topSalePackage = -1;
    engine::Ref<engine::Text> saleText;
    /// The daily rotation counter and the day ("dd/MM/yyyy") it belongs to.
    std::string key = "salePopup";
    std::string todayKey = "salePopupToday";
    /// The instant of the last showing, in decimal milliseconds of the local clock.
    static inline const std::string timelyPopupKey = "salePopupTimeShow";

    static constexpr const char* kTemplate = "SalePopup";
    static constexpr const char* kItemsPath = "Content/ScrollPanel/Content";
    static constexpr const char* kScrollPath = "Content/ScrollPanel";

    static bool isHasSale();
    /// The popup of the scene (inactive ones included) or a new one, moved last among its
    /// siblings and shown; null (logged) when none can be made.
    static SalePopupController* showSalePopup(bool random);
    /// showSalePopup when a package is on sale and at least `checkTime` minutes passed since the
    /// last showing.
    static void showTimelyPopup(int checkTime, bool random);
    /// At least `minutes` whole minutes passed since the last showing (always, never shown).
    static bool isTimelyPopupShowable(int minutes);
    /// Catalogue positions of the packages on sale, in catalogue order.
    static std::vector<int> saleCandidates();

    void show(bool random);
    void hide();
    /// The end of the closing animation.
    void deactive();
    void clickedBuy();
    /// The daily reset, then the rotation counter.
    int getCurrentPrefKey();

    static void reflect(engine::TypeBuilder<SalePopupController>& t);

private:
    engine::Animator* anim();
    /// Chooses the package to show (a random one, or the next in the day's rotation).
    void UpdatePackage(bool random);
    void dailyReset();
};
