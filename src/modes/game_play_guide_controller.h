#pragma once
// The first-run tutorial inside the endless game: aim and hit the opponent with the trajectory
// guide, shoot an explosive, then use the super damage item. Each step is stored once done and
// skipped from then on; after a pass that ran any step a congratulation shows and "firstTimePlay"
// is written. The tutorial object switches itself off at the end of every pass, so `inGuide` is
// true only while a pass runs.
//
// The aim step wants the bow and the left-hand scene; a player with another weapon or hand is
// switched and the game reloaded. The player's own hand and weapon are kept meanwhile and put
// back when the tutorial ends or the player leaves it, so the tutorial never costs the player
// their settings.
#include "combat/items/item_panel_button.h"
#include "foundation/settings/game_boolean_preference.h"
#include "modes/aiming_guide_controller.h"
#include "modes/boom_guide_controller.h"
#include "modes/super_damage_guide_controller.h"
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <functional>
#include <optional>

class GamePlayGuideController : public engine::Component {
public:
    /// The tutorial object is enabled: a dying player gets a new fighter instead of a revive offer.
    static inline bool inGuide = false;

    /// The stored "firstTimePlay" flag written at the end of a pass (1 = the tutorial was seen).
    static constexpr const char* kFirstTimePlayKey = "firstTimePlay";

    engine::Ref<AimingGuideController> aimGuide;
    engine::Ref<BoomGuideController> boomGuide;
    engine::Ref<SuperDamageGuideController> superDamageGuide;
    /// The item panel's toggle; the item step opens the panel through it.
    engine::Ref<ItemPanelButton> itemPanelButton;
    /// Shown at the end of a pass that ran a step; lies outside the tutorial object.
    engine::Ref<engine::GameObject> congratulationView;

    // The running pass.
    bool hasGuided = false;
    bool stopAim[3] = {false, false, false};

    void startAimingGuide(std::function<void()> onComplete);
    void startBoomGuide(std::function<void()> onComplete);
    void startSuperDamageGuide(std::function<void()> onComplete);
    /// Activates `transform`'s object and deactivates every other child of its parent.
    static void SingleActive(engine::Transform* transform);

    /// Makes the bow active and the hand left for the aim step, keeping the player's own choice
    /// (only the first time until it is put back).
    static void switchToGuideChoice();
    /// Puts the player's own hand and weapon back, if the tutorial switched them.
    static void restorePlayerChoice();

    /// Back to the state of a new run (tests).
    static void resetStatics();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    static void reflect(engine::TypeBuilder<GamePlayGuideController>& t);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct PlayerChoice {
        bool leftHand = true;
        /// -1: no active weapon was stored.
        int weapon = 0;
    };
    /// The player's own choice while the tutorial holds the bow and the left hand.
    static inline std::optional<PlayerChoice> savedChoice_;
    /// The tutorial itself is reloading the game for the aim step; leaving the old scene is not
    /// leaving the tutorial.
    static inline bool reloadingForGuide_ = false;

    engine::Routine guide();
    engine::Routine waitFor(int step);
    void startStep(GuideStepController* step, const GameBooleanPreference& flag, std::function<void()> onComplete,
                   const char* what);
    void finishPass();
};
