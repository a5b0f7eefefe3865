#pragma once
// The loop of an animated skill (a character whose clip player holds a "Skill" clip): the body
// adds it before its first frame. After each loading time it waits for a usable moment (the body
// idle, not frozen, with a living rival) and plays the skill; a use the body refuses still starts
// a new loading time. It removes itself when it finds its body dead at the moment of use.
//
// Times are seconds of game time.
#include "platform/core/core.h"

class StickmanArcherController;

class StickmanSkillController : public engine::Component {
public:
    /// The body whose skill this loop drives.
    engine::Ref<StickmanArcherController> Archer;
    /// Raised each time a new loading time begins.
    engine::Event<> OnSkillReload;

    static void reflect(engine::TypeBuilder<StickmanSkillController>& t);

    void start() override;

private:
    engine::Routine skillLoop();
    /// The body can use its skill now (or is dead, which ends the wait too).
    bool readyOrDead();
};
