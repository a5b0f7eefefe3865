#pragma once
// The weapon and character trial's controller. For now only the indices the scene switcher hands
// over to the trial scene; they stay until the next trial is asked for.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

class TrialSceneController : public engine::Component {
public:
    /// The weapon to try (0 when a character is tried).
    static inline int weaponID = 0;
    /// The character to try (0 when a weapon is tried).
    static inline int armorID = 0;

    /// Clears the statics (tests call it in SetUp).
    static void resetStatics() {
        weaponID = 0;
        armorID = 0;
    }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    static void reflect(engine::TypeBuilder<TrialSceneController>& t);
};
