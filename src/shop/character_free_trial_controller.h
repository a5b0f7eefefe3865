#pragma once
// The free-trial offer ("Character Free Trial"): a character the player does not own, lent for
// one game after one rewarded video. After one trial in a run the offer rotator counts no more
// trials for the rest of the run. The popup is made for one showing and destroys its object
// once it is disabled.
#include "foundation/interface/popup.h"
#include "platform/core/core.h"
#include "platform/core/static_resets.h"
#include "platform/ui/text.h"
#include "wallet/shop_armor_list.h"

class CharacterFreeTrialController : public engine::Component {
public:
    ShopArmorList::Armor Armor;
    engine::Ref<engine::Transform> AnimationImage;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> HealthText;
    engine::Ref<engine::Text> SkillText;
    engine::Ref<Popup> popup;
    /// Trials granted in this run.
    static inline int TrialCount = 0;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { TrialCount = 0; });

    static constexpr const char* kTemplate = "Character Free Trial";

    /// 0 once a trial was granted in this run, else the number of not-owned characters.
    static int getNotificationCount();
    static bool isNotificationAvailable();
    /// A new popup for a not-owned character picked at random (the last row when every one is
    /// owned); null (logged) when it cannot be made.
    static CharacterFreeTrialController* ShowNotification();

    /// A rewarded video; on success the character is the next game's trial character.
    void ButtonClicked();

    void start() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<CharacterFreeTrialController>& t);
};
