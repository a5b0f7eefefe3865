/*
 * Each row shows the character whose table index equals the row's place among its siblings, and
 * offers it for coins, diamonds, video ads or a trial. The purchase paths meet in BuyWeapon, which
 * records ownership and equips the character, while equip switches to one already owned. Both then
 * redraw the rows through UpdateUIAll, since the row that loses the equipped state has to change
 * too. UpdateUI draws from the table and the character's pref(), so those must be written before a
 * redraw.
 */
#include "shop/shop_armor_item_controller.h"

#include "foundation/facade/global_function.h"
#include "modes/countdown_controller.h"
#include "modes/scene_manager.h"
#include "shop/shop_character_animation_image_controller.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_row_view.h"
#include "wallet/coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

#include <cmath>
#include <string>

namespace {

// Fields left unassigned are skipped here and in show, so a row may lack some of its labels or
// buttons.
void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

template <class T>
void show(const engine::Ref<T>& t, bool on) {
    if (t) t->gameObject()->setActive(on);
}

} // namespace

engine::RectTransform* ShopArmorItemController::rectTransform() {
    // The base class call must stay qualified: this method hides it, and a bare rectTransform()
    // would call itself without end.
    if (!_rectTransform) _rectTransform = engine::Component::rectTransform();
    return _rectTransform.get();
}

int ShopArmorItemController::position() const { return gameObject()->siblingIndex(); }

// The pointer leads into the shared table, so callers read current prices through it. Null means
// the row stands outside the table, and callers then do nothing. With 5 characters, position 4 is
// the last valid one.
ShopArmorList::Armor* ShopArmorItemController::armor() const {
    auto& table = ShopArmorList::armors();
    const int p = position();
    if (p < 0 || p >= static_cast<int>(table.size())) {
        engine::Log::error("Character row \"" + gameObject()->name() + "\" stands at " + std::to_string(p) +
                           ", past the character table; it shows nothing");
        return nullptr;
    }
    return &table[static_cast<size_t>(p)];
}

void ShopArmorItemController::awake() { show(countdownPrefab, false); }

void ShopArmorItemController::onEnable() {
    // Only the equipped character's row asks to be centred, so rows enabled together do not
    // compete.
    if (position() == ShopArmorList::getCurrentArmor().index) startRoutine(ShopRowView::centre(rectTransform()));
    UpdateUI();
}

void ShopArmorItemController::UpdateUI() {
    ShopArmorList::Armor* found = armor();
    if (!found) return;
    ShopArmorList::Armor& c = *found;
    // The preview is made on the first draw and kept: once AnimationImageController is set, later
    // redraws leave it alone and do not pile up copies.
    if (AnimationImage && !AnimationImageController) {
        engine::Ref<engine::GameObject> source = c.getAnimationImage();
        engine::GameObject* made = source ? engine::instantiate(source.get(), AnimationImage->gameObject(), false)
                                          : nullptr;
        if (made) {
            AnimationImageController = made->getComponent<ShopCharacterAnimationImageController>();
            if (engine::RectTransform* r = made->rectTransform()) r->setAnchoredPosition({0.0f, 0.0f});
        } else {
            engine::Log::error("Character \"" + c.ID + "\" has no preview \"" + c.animationImage + "\"");
        }
    }
    setText(title, c.name);
    setText(price, std::to_string(c.price));
    setText(DiamondPrice, std::to_string(c.DiamondPrice));
    setText(videoAdsCount,
            "(<color=#FFDD18>" + std::to_string(c.pref().getAds()) + "</color>/" + std::to_string(c.video) + ")");
    setText(Skill, c.SkillDescription);
    show(infoGroup, true);
    // The boost is added to a base of 100: a boost of 12.5 gives 112.5, and lround takes halves
    // away from zero, so 113 is shown.
    setText(healthPercentage, std::to_string(static_cast<long long>(std::lround(100.0f + c.boostHealth))));
    // An owned character needs no offers, and the return keeps placeBuyButtons from showing them
    // again.
    if (c.isHasBought()) {
        show(buyButton, false);
        show(buyDiamondButton, false);
        show(buyAdsButton, false);
        show(trialButton, false);
        const bool equipped = position() == ShopArmorList::getCurrentArmor().index;
        show(equipButton, !equipped);
        show(usingButton, equipped);
        return;
    }
    placeBuyButtons(c);
    show(trialButton, true);
    show(equipButton, false);
    show(usingButton, false);
}

void ShopArmorItemController::placeBuyButtons(const ShopArmorList::Armor& c) {
    // Coins win over diamonds: of these two buttons, price 500 with DiamondPrice 20 shows the coin
    // one, and price 0 with 20 the diamond one.
    show(buyButton, c.price > 0);
    // A character without either price is not offered for diamonds: its button would charge 0.
    show(buyDiamondButton, c.price <= 0 && c.DiamondPrice > 0);
    if (!buyButton) return;
    // The coin button's place is the reference even while it is hidden. Taking the absolute x
    // makes repeated redraws settle: -120 and 120 both give 120 for the buy buttons and -120 for
    // the ads button.
    const engine::Vec2 at = buyButton->anchoredPosition();
    const engine::Vec2 right(std::fabs(at.x), at.y);
    if (c.video >= 1) {
        show(buyAdsButton, true);
        if (buyAdsButton) buyAdsButton->setAnchoredPosition({-std::fabs(at.x), at.y});
    } else {
        show(buyAdsButton, false);
    }
    buyButton->setAnchoredPosition(right);
    if (buyDiamondButton) buyDiamondButton->setAnchoredPosition(right);
}

void ShopArmorItemController::UpdateUIAll() {
    for (ShopArmorItemController* row : engine::Scenes::findObjectsOfType<ShopArmorItemController>()) row->UpdateUI();
}

void ShopArmorItemController::buy() {
    ShopArmorList::Armor* c = armor();
    if (!c) return;
    // A price of 0 or less would give the character away, or even add coins at the subtraction
    // below.
    if (c->price <= 0) {
        engine::Log::warning("Character \"" + c->ID + "\" is not sold for coins");
        return;
    }
    if (GamePref::getCoin() < c->price) {
        CoinController::NotEnoughCoinAll();
        return;
    }
    GamePref::addCoin(-static_cast<int64_t>(c->price));
    BuyWeapon(*c);
    CoinController::UpdateUIAll(0.0f, 0.6f);
}

void ShopArmorItemController::BuyDiamond() {
    ShopArmorList::Armor* c = armor();
    if (!c) return;
    if (c->DiamondPrice <= 0) {
        engine::Log::warning("Character \"" + c->ID + "\" is not sold for diamonds");
        return;
    }
    if (GamePref::getDiamond() < c->DiamondPrice) {
        DiamondController::NotEnoughDiamondAll();
        return;
    }
    GamePref::addDiamond(-c->DiamondPrice);
    BuyWeapon(*c);
    DiamondController::UpdateUIAll(0.0f, 0.6f);
}

void ShopArmorItemController::BuyVideoAds() {
    if (!armor()) return;
    // The answer may come after the window closed with its scene: it is then skipped (the
    // request is owned by the row, and the row is held by a handle that empties).
    engine::Ref<ShopArmorItemController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           ShopArmorList::Armor* c = self ? self->armor() : nullptr;
                                           if (!success || !c) return;
                                           // Watched ads add up in the character's pref. With
                                           // video at 3 and none watched, the first two only
                                           // redraw the counter; the third makes 3 < 3 false and
                                           // grants the character.
                                           c->pref().addAds(1);
                                           if (c->pref().getAds() < c->video) self->UpdateUI();
                                           else self->BuyWeapon(*c);
                                       },
                                       this);
}

void ShopArmorItemController::trailButtonClicked() {
    if (!armor()) return;
    engine::Ref<ShopArmorItemController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           // The position is read when the reward arrives, not
                                           // when the button is clicked, and an ad without success
                                           // starts no trial.
                                           if (success && self) SceneManager::trialScene(0, self->position());
                                       },
                                       this);
}

void ShopArmorItemController::equip() {
    ShopArmorList::Armor* c = armor();
    if (!c || !c->isHasBought()) return;
    ShopArmorList::setCurrentArmor(position());
    UpdateUIAll();
    ShopCoinController::markChanged(*this);
}

// Ownership and the equipped index are set before UpdateUIAll, because UpdateUI reads both; the
// other way round the rows would show the old state. Payment is the caller's task and must be done
// already.
void ShopArmorItemController::BuyWeapon(ShopArmorList::Armor& armorInfo) {
    armorInfo.pref().buy();
    ShopArmorList::setCurrentArmor(armorInfo.index);
    UpdateUIAll();
    ShopCoinController::markChanged(*this);
    ShopCoinController::ItemBuySound();
}

void ShopArmorItemController::reflect(engine::TypeBuilder<ShopArmorItemController>& t) {
    t.field("title", &ShopArmorItemController::title);
    t.field("AnimationImage", &ShopArmorItemController::AnimationImage);
    t.field("price", &ShopArmorItemController::price);
    t.field("DiamondPrice", &ShopArmorItemController::DiamondPrice);
    t.field("Skill", &ShopArmorItemController::Skill);
    t.field("healthPercentage", &ShopArmorItemController::healthPercentage);
    t.field("infoGroup", &ShopArmorItemController::infoGroup);
    t.field("countdownPrefab", &ShopArmorItemController::countdownPrefab);
    t.field("videoAdsCount", &ShopArmorItemController::videoAdsCount);
    t.field("buyButton", &ShopArmorItemController::buyButton);
    t.field("buyAdsButton", &ShopArmorItemController::buyAdsButton);
    t.field("buyDiamondButton", &ShopArmorItemController::buyDiamondButton);
    t.field("trialButton", &ShopArmorItemController::trialButton);
    t.field("equipButton", &ShopArmorItemController::equipButton);
    t.field("usingButton", &ShopArmorItemController::usingButton);
    t.field("_rectTransform", &ShopArmorItemController::_rectTransform);
    t.field("AnimationImageController", &ShopArmorItemController::AnimationImageController);
    t.method("UpdateUI", &ShopArmorItemController::UpdateUI);
    t.method("buy", &ShopArmorItemController::buy);
    t.method("BuyDiamond", &ShopArmorItemController::BuyDiamond);
    t.method("BuyVideoAds", &ShopArmorItemController::BuyVideoAds);
    t.method("trailButtonClicked", &ShopArmorItemController::trailButtonClicked);
    t.method("equip", &ShopArmorItemController::equip);
}
