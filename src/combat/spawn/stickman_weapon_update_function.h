#pragma once
// Exchanging a living fighter's whole weapon for that of another fighter template: bone pose,
// weapon parts, clips and timings. Used by the skills whose skill is a weapon of its own.
#include "platform/core/core.h"

#include <functional>
#include <string>

class StickmanArcherCharacter;

class StickmanWeaponUpdateFunction {
public:
    StickmanWeaponUpdateFunction() = delete;

    /// The 14 bones of the rig, as paths from the fighter root.
    static const std::vector<std::string>& bonePaths();

    static void SetWeapon(StickmanArcherCharacter* Archer, StickmanArcherCharacter* Source);
    /// `Archer`'s object at `path` takes the local rotation and anchored position of `Source`'s.
    static void SetTransformValue(StickmanArcherCharacter* Archer, StickmanArcherCharacter* Source,
                                  const std::string& path);
    /// Replaces `Archer`'s clip of state `name` by `Source`'s, keeping the state's layer, weight,
    /// normalised time, speed and playing flag.
    static void ChangeClip(StickmanArcherCharacter* Archer, StickmanArcherCharacter* Source, const std::string& name);
    /// Waits for the end of the frame, then runs `action`.
    static engine::Routine CoroutineOnFrame(std::function<void()> action);
};
