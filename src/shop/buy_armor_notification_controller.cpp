/*
 * Runs the popup that offers a character the player does not own yet. The static methods choose a
 * table index, by a pick or by what the coin balance can pay for, and `open` creates the view and
 * hands it the table row. `start` fills the texts and buttons from that row, so it has to run
 * after the row is assigned. Coins, diamonds and watched videos are separate ways to pay, and all
 * of them end in `grant`, which closes the offer.
 */
#include "shop/buy_armor_notification_controller.h"

#include "foundation/facade/global_function.h"
#include "foundation/language/game_language.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/core/text_format.h"
#include "platform/store/preference_store.h"
#include "shop/buy_armor_notification_pref.h"
#include "shop/character_offer_pick.h"
#include "shop/shop_armor_item_controller.h"
#include "shop/shop_coin_controller.h"
#include "wallet/coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

#include <string>

namespace {
constexpr float kCounterDuration = 0.6f;

// An unassigned label is skipped, so a template may leave a text out; `show` below treats buttons
// the same way.
void setText(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (label) label->setText(value);
}

void show(const engine::Ref<engine::Transform>& t, bool on) {
    if (t) t->gameObject()->setActive(on);
}

// Saved at once, so the number of tests carries over to the next run.
void storeTestCount(int value) {
    engine::PreferenceStore::setInt(BuyArmorNotificationPref::ArmorNotificationCountKey, value);
    engine::PreferenceStore::save();
}
} // namespace

void BuyArmorNotificationController::reflect(engine::TypeBuilder<BuyArmorNotificationController>& t) {
    t.field("popup", &BuyArmorNotificationController::popup);
    t.field("AnimationImage", &BuyArmorNotificationController::AnimationImage);
    t.field("TitleDescription", &BuyArmorNotificationController::TitleDescription);
    t.field("HealthText", &BuyArmorNotificationController::HealthText);
    t.field("SkillText", &BuyArmorNotificationController::SkillText);
    t.field("CoinText", &BuyArmorNotificationController::CoinText);
    t.field("DiamondText", &BuyArmorNotificationController::DiamondText);
    t.field("VideoAdsText", &BuyArmorNotificationController::VideoAdsText);
    t.field("CoinButton", &BuyArmorNotificationController::CoinButton);
    t.field("DiamondButton", &BuyArmorNotificationController::DiamondButton);
    t.field("VideoAdsButton", &BuyArmorNotificationController::VideoAdsButton);
    t.method("BuyCoin", &BuyArmorNotificationController::BuyCoin);
    t.method("BuyDiamond", &BuyArmorNotificationController::BuyDiamond);
    t.method("BuyVideoAds", &BuyArmorNotificationController::BuyVideoAds);
}

int BuyArmorNotificationController::GetNotificationLength() {
    return static_cast<int>(CharacterOfferPick::notOwned().size());
}

std::vector<int> BuyArmorNotificationController::saleCandidates() {
    // Sale values would come from the outside offer service only, and the character table keeps
    // none of its own, so no character is ever on sale.
    return {};
}

// False as long as `saleCandidates` returns an empty list.
bool BuyArmorNotificationController::isSaleNotification() { return !saleCandidates().empty(); }

void BuyArmorNotificationController::ShowSaleNotification() { openPicked(saleCandidates()); }

void BuyArmorNotificationController::ShowNotification() { openPicked(CharacterOfferPick::notOwned()); }

void BuyArmorNotificationController::openPicked(const std::vector<int>& candidates) {
    const int index = CharacterOfferPick::pick(candidates);
    // A negative index means there is nobody to offer; the stored test count is then left as it
    // was.
    if (index < 0) return;
    open(index);
    // An offer opened this way also restarts the wait of `ShowEnoughCoinNotification`, which uses
    // the same counter.
    storeTestCount(0);
}

bool BuyArmorNotificationController::IsNotificationAvailable() { return !CharacterOfferPick::notOwned().empty(); }

// Lists the characters not owned whose coin price the balance covers. Prices of 0 or less are left
// out, because `start` offers those for diamonds. With 500 coins and prices 0, 300, 500 and 700,
// the second and third qualify.
std::vector<int> BuyArmorNotificationController::affordable() {
    const int64_t balance = GamePref::getCoin();
    std::vector<int> out;
    std::vector<ShopArmorList::Armor>& table = ShopArmorList::armors();
    for (int i : CharacterOfferPick::notOwned())
        if (table[i].price > 0 && table[i].price <= balance) out.push_back(i);
    return out;
}

// Each call counts as one test, including those that find nothing affordable. If
// `ShowNotificationCount` were 3, the third call would be the first able to open the popup. The
// count keeps growing while nothing is affordable, so a later call that finds a candidate can open
// at once.
void BuyArmorNotificationController::ShowEnoughCoinNotification() {
    const int tests = engine::PreferenceStore::getInt(BuyArmorNotificationPref::ArmorNotificationCountKey, 0) + 1;
    storeTestCount(tests);
    const std::vector<int> candidates = affordable();
    if (candidates.empty()) return;
    std::vector<ShopArmorList::Armor>& table = ShopArmorList::armors();
    int dearest = candidates.front();
    // Finds the highest price; `>=` lets the later entry win a tie, so prices 300, 500, 500 at
    // rows 2, 4, 7 give row 7.
    for (int i : candidates)
        if (table[i].price >= table[dearest].price) dearest = i;
    if (tests < ShowNotificationCount) return;
    open(dearest);
    storeTestCount(0);
}

bool BuyArmorNotificationController::IsEnoughCoinNotificationAvailable() { return !affordable().empty(); }

BuyArmorNotificationController* BuyArmorNotificationController::open(int index) {
    std::vector<ShopArmorList::Armor>& table = ShopArmorList::armors();
    // Returns null for an index outside the table, as it does when no view could be made; the
    // table is not read in the first case.
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    auto* view = UniGOFunc::InstantiatePopupAdsSize<BuyArmorNotificationController>(kTemplate);
    if (view) view->Armor = table[index];
    return view;
}

void BuyArmorNotificationController::start() {
    CharacterOfferPick::placePreview(Armor, AnimationImage.get());
    // A character without a coin price gets the plain title, however many coins the player has;
    // otherwise a price of 0 would always count as affordable.
    const bool enough = Armor.price > 0 && GamePref::getCoin() >= Armor.price;
    setText(TitleDescription, engine::text::format(GameLanguage::getText(enough ? "CharacterNotificationTitleEnough"
                                                                                : "CharacterNotificationTitle"),
                                                   Armor.name));
    setText(HealthText, CharacterOfferPick::healthText(Armor));
    setText(SkillText, Armor.SkillDescription);
    setText(CoinText, std::to_string(Armor.price));
    setText(DiamondText, std::to_string(Armor.DiamondPrice));
    showVideoProgress();
    // The sign of the coin price decides between the coin and the diamond button, so exactly one
    // of them is switched on. The video button is independent: price 0 with 5 videos shows
    // diamonds and videos.
    show(CoinButton, Armor.price > 0);
    show(DiamondButton, Armor.price <= 0);
    show(VideoAdsButton, Armor.video != 0);
}

void BuyArmorNotificationController::showVideoProgress() {
    // With 2 of 5 videos watched the label reads (2/5), the 2 in colour.
    setText(VideoAdsText, "(<color=#FFDD18>" + std::to_string(Armor.pref().getAds()) + "</color>/" +
                              std::to_string(Armor.video) + ")");
}

// A view serves one offer only: `open` creates a new one each time, so a disabled one is
// destroyed, not kept.
void BuyArmorNotificationController::onDisable() { engine::destroy(gameObject()); }

void BuyArmorNotificationController::BuyCoin() {
    // Once something has been granted, further presses on any buy button do nothing, so the player
    // is not charged twice while the popup closes.
    if (BuyCompleted) return;
    if (GamePref::getCoin() < Armor.price) {
        CoinController::NotEnoughCoinAll();
        return;
    }
    // The price is widened to 64 bits before its sign is changed. The charge comes before `grant`,
    // which takes no payment itself.
    GamePref::addCoin(-static_cast<int64_t>(Armor.price));
    grant();
    CoinController::UpdateUIAll(0.0f, kCounterDuration);
}

void BuyArmorNotificationController::BuyDiamond() {
    if (BuyCompleted) return;
    // A balance equal to the price is enough: 20 diamonds buy a character costing 20 and leave 0.
    if (GamePref::getDiamond() < Armor.DiamondPrice) {
        DiamondController::NotEnoughDiamondAll();
        return;
    }
    GamePref::addDiamond(-Armor.DiamondPrice);
    grant();
    DiamondController::UpdateUIAll(0.0f, kCounterDuration);
}

void BuyArmorNotificationController::BuyVideoAds() {
    if (BuyCompleted) return;
    // The result may arrive after this view has been destroyed, so the callback holds a reference
    // it can test instead of relying on `this`.
    engine::Ref<BuyArmorNotificationController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           // `self` is tested before it is used. A result is also
                                           // ignored when the character was bought by other means
                                           // while the video ran.
                                           if (!success || !self || self->BuyCompleted) return;
                                           self->Armor.pref().addAds(1);
                                           // Reaching the number of videos unlocks, as in the shop.
                                           if (self->Armor.pref().getAds() >= self->Armor.video) self->grant();
                                           else self->showVideoProgress();
                                       },
                                       this);
}

// Shared end of all purchases; the caller must already have taken the payment or counted the last
// video. The flag is set first, so a buy call or video result arriving during the remaining steps
// is turned away.
void BuyArmorNotificationController::grant() {
    BuyCompleted = true;
    Armor.pref().buy();
    ShopArmorList::setCurrentArmor(Armor.index);
    CoinController::UpdateUIAll(0.0f, kCounterDuration);
    // Refreshed after ownership and the current character have changed, so the shop items do not
    // redraw from the old state.
    ShopArmorItemController::UpdateUIAll();
    ShopCoinController::ItemBuySound();
    if (popup) popup->hide();
}
