/*
 * Offers a random character the player does not own and lends it out for one rewarded video.
 * ShowNotification picks the row and copies it into the new popup, start fills the labels from
 * that copy, and ButtonClicked hands the copy's index to ShopArmorList once the video succeeds.
 * TrialCount links the static checks to the button: the first granted trial turns both checks off.
 */
#include "shop/character_free_trial_controller.h"

#include "foundation/facade/global_function.h"
#include "foundation/language/game_language.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/core/text_format.h"
#include "shop/character_offer_pick.h"

void CharacterFreeTrialController::reflect(engine::TypeBuilder<CharacterFreeTrialController>& t) {
    t.field("AnimationImage", &CharacterFreeTrialController::AnimationImage);
    t.field("Title", &CharacterFreeTrialController::Title);
    t.field("HealthText", &CharacterFreeTrialController::HealthText);
    t.field("SkillText", &CharacterFreeTrialController::SkillText);
    t.field("popup", &CharacterFreeTrialController::popup);
    t.method("ButtonClicked", &CharacterFreeTrialController::ButtonClicked);
}

int CharacterFreeTrialController::getNotificationCount() {
    if (TrialCount > 0) return 0;
    return static_cast<int>(CharacterOfferPick::notOwned().size());
}

bool CharacterFreeTrialController::isNotificationAvailable() {
    return TrialCount == 0 && !CharacterOfferPick::notOwned().empty();
}

CharacterFreeTrialController* CharacterFreeTrialController::ShowNotification() {
    std::vector<ShopArmorList::Armor>& table = ShopArmorList::armors();
    if (table.empty()) return nullptr;
    // pick returns -1 for an empty list, so with every character owned the last row is offered;
    // the empty-table check above keeps that fallback index from being -1 as well.
    int index = CharacterOfferPick::pick(CharacterOfferPick::notOwned());
    if (index < 0) index = static_cast<int>(table.size()) - 1;
    auto* view = UniGOFunc::InstantiatePopupAdsSize<CharacterFreeTrialController>(kTemplate);
    // start reads this copy, so it has to be filled before start runs.
    if (view) view->Armor = table[index];
    return view;
}

void CharacterFreeTrialController::start() {
    CharacterOfferPick::placePreview(Armor, AnimationImage.get());
    if (Title) Title->setText(engine::text::format(GameLanguage::getText("CharacterFreeTrialTitle"), Armor.name));
    if (HealthText) HealthText->setText(CharacterOfferPick::healthText(Armor));
    if (SkillText) SkillText->setText(Armor.SkillDescription);
}

void CharacterFreeTrialController::onDisable() { engine::destroy(gameObject()); }

void CharacterFreeTrialController::ButtonClicked() {
    // The Ref lets the callback notice a popup that went away while the video ran; in that case no
    // trial is granted.
    engine::Ref<CharacterFreeTrialController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           if (!success || !self) return;
                                           ++TrialCount;
                                           ShopArmorList::setWeaponTrial(self->Armor.index);
                                           if (self->popup) self->popup->hide();
                                       },
                                       this);
}
