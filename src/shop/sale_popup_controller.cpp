/*
 * Advertises one discounted package at a time, picked at random or in turn. showTimelyPopup checks
 * for a sale and for the time since the last showing, showSalePopup finds or makes the popup, and
 * show stamps the time and has UpdatePackage fill in the content. The time stamp, the turn count
 * and its day live in the preference store; topSalePackage remembers which package is on display,
 * for clickedBuy and to avoid rebuilding the same content.
 */
#include "shop/sale_popup_controller.h"

#include "foundation/utilities/uni_go_func.h"
#include "platform/assets/resources.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/store/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "shop/shop_item_packages_pref.h"
#include "shop/shop_package_interface.h"

#include <charconv>
#include <cstdint>

namespace {
// A sale of 0 or 100 does not count as a discount, so such a package is passed over even when it
// can be bought.
bool onSale(ShopItemPackagesPref::ItemPackageInfo& package) {
    ShopPackageInterface* script = package.script();
    if (!script || !script->isAvailableToBuy()) return false;
    const int sale = script->sale();
    return sale != 0 && sale != 100;
}
} // namespace

void SalePopupController::reflect(engine::TypeBuilder<SalePopupController>& t) {
    t.field("saleText", &SalePopupController::saleText);
    t.field("key", &SalePopupController::key);
    t.field("todayKey", &SalePopupController::todayKey);
    t.method("hide", &SalePopupController::hide);
    t.method("deactive", &SalePopupController::deactive);
    t.method("clickedBuy", &SalePopupController::clickedBuy);
}

// Returns positions in the package table, not packages; with only packages 1 and 4 on sale the
// result is {1, 4}.
std::vector<int> SalePopupController::saleCandidates() {
    std::vector<int> out;
    std::vector<ShopItemPackagesPref::ItemPackageInfo>& packages = ShopItemPackagesPref::packages();
    for (size_t i = 0; i < packages.size(); ++i)
        if (onSale(packages[i])) out.push_back(static_cast<int>(i));
    return out;
}

bool SalePopupController::isHasSale() { return !saleCandidates().empty(); }

SalePopupController* SalePopupController::showSalePopup(bool random) {
    SalePopupController* popup = nullptr;
    // Looks for an existing popup first, because deactive leaves the object in place to be used
    // again.
    for (engine::Canvas* canvas : engine::Scenes::findObjectsOfType<engine::Canvas>()) {
        popup = canvas->gameObject()->getComponentInChildren<SalePopupController>(true);
        if (popup) break;
    }
    if (!popup) popup = UniGOFunc::InstantiatePopupAdsSize<SalePopupController>(kTemplate);
    if (!popup) return nullptr;
    popup->gameObject()->setAsLastSibling();
    popup->show(random);
    return popup;
}

bool SalePopupController::isTimelyPopupShowable(int minutes) {
    const std::string stored = engine::PreferenceStore::getString(timelyPopupKey, "0");
    int64_t last = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    // Both tests are needed: from_chars reads "12x" as 12 without an error and merely stops before
    // the x.
    if (error != std::errc() || end != stored.data() + stored.size()) {
        engine::Log::warning("The stored last showing of the sale popup \"" + stored +
                             "\" is not a number; it counts as never shown");
        last = 0;
    }
    const int64_t elapsed = engine::Clock::nowMilliseconds() - last;
    // Whole minutes, rounded down: for a limit of 5, 299999 ms gives 4 and is too early, while
    // 300000 ms gives 5 and passes.
    return elapsed / 60000 >= minutes;
}

void SalePopupController::showTimelyPopup(int checkTime, bool random) {
    // The sale is tested first, so with nothing on offer no popup is made and the time of the last
    // showing stays as it was.
    if (isHasSale() && isTimelyPopupShowable(checkTime)) showSalePopup(random);
}

engine::Animator* SalePopupController::anim() {
    if (!_anim) _anim = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
    return _anim.get();
}

void SalePopupController::show(bool random) {
    engine::PreferenceStore::setString(timelyPopupKey, std::to_string(engine::Clock::nowMilliseconds()));
    engine::PreferenceStore::save();
    gameObject()->setActive(true);
    if (engine::Animator* a = anim()) a->setBool("show", true);
    UpdatePackage(random);
}

// With an animator this only clears the "show" flag and the object stays active until deactive is
// called, which reflect exposes by name. Without one it is deactivated at once.
void SalePopupController::hide() {
    if (engine::Animator* a = anim()) a->setBool("show", false);
    else deactive();
}

void SalePopupController::deactive() { gameObject()->setActive(false); }

void SalePopupController::clickedBuy() {
    std::vector<ShopItemPackagesPref::ItemPackageInfo>& packages = ShopItemPackagesPref::packages();
    // The index dates from an earlier UpdatePackage while the table is fetched anew, hence the
    // range check. The popup hides whether or not a package was found.
    if (topSalePackage >= 0 && topSalePackage < static_cast<int>(packages.size())) {
        if (ShopPackageInterface* script = packages[topSalePackage].script()) script->buyPackage();
    }
    hide();
}

// Drops the turn count when the stored day differs from today, so the first showing in turn on a
// new day starts from candidate 0. On the same day it changes nothing.
void SalePopupController::dailyReset() {
    const std::string today = engine::Clock::todayText();
    if (engine::PreferenceStore::getString(todayKey, "") == today) return;
    engine::PreferenceStore::deleteKey(key);
    engine::PreferenceStore::setString(todayKey, today);
    engine::PreferenceStore::save();
}

int SalePopupController::getCurrentPrefKey() {
    dailyReset();
    return engine::PreferenceStore::getInt(key, 0);
}

void SalePopupController::UpdatePackage(bool random) {
    const std::vector<int> candidates = saleCandidates();
    // The popup removes itself when nothing is on sale; the random pick and the remainder below
    // both need n to be at least 1.
    if (candidates.empty()) {
        engine::destroy(gameObject());
        return;
    }
    const int n = static_cast<int>(candidates.size());
    int a = engine::Random::range(0, n);
    if (!random) {
        dailyReset();
        const int b = engine::PreferenceStore::getInt(key, 0);
        dailyReset();
        engine::PreferenceStore::setInt(key, b + 1);
        engine::PreferenceStore::save();
        // Wraps the count into 0..n-1: with three candidates the counts 0, 1, 2, 3 pick 0, 1, 2,
        // 0. Adding n keeps a negative stored count in range, so -1 picks 2.
        a = ((b % n) + n) % n;
    }
    const int chosen = candidates[a];
    // Showing the same package again keeps the items and the sale text already built.
    if (chosen != topSalePackage) {
        topSalePackage = chosen;
        ShopItemPackagesPref::ItemPackageInfo& package = ShopItemPackagesPref::packages()[chosen];
        if (engine::GameObject* content = gameObject()->findChild(kItemsPath)) {
            // Runs backwards so that removing a child cannot shift the ones still to be visited.
            for (int i = content->childCount() - 1; i >= 0; --i) engine::destroy(content->child(i));
            for (const std::string& item : package.salePopupItems) {
                engine::Ref<engine::GameObject> templ = engine::Resources::load<engine::GameObject>(item);
                if (templ) engine::instantiate(templ.get(), content);
                else engine::Log::error("Sale popup item template \"" + item + "\" not found");
            }
        } else {
            engine::Log::error(std::string("SalePopup has no \"") + kItemsPath + "\"");
        }
        // The script is used without a null test because onSale has just accepted this package,
        // which requires one. A sale of 25 reads "25%".
        if (saleText) saleText->setText(std::to_string(package.script()->sale()) + "%");
    }
    // Done on every showing, even for an unchanged package, so the list is centred again after the
    // player has scrolled it.
    if (engine::GameObject* scroll = gameObject()->findChild(kScrollPath))
        if (auto* rect = scroll->getComponent<engine::ScrollRect>()) rect->setNormalizedPosition({0.5f, 0.5f});
}
