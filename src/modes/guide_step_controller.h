#pragma once
// What the tutorial's steps share: while a step runs the opponent stands still and does not
// shoot, and the field item spawners are hidden; when the step object is switched off both come
// back. A step raises onGuideCompleted once its goal is met.
//
// The opponent may already be gone when a step starts (an earlier step killed it or took its
// archer away, or the next one has not come yet): the step then only marks the spawner, whose
// next opponent comes without an archer.
#include "combat/ai/automatic_spawn_controller.h"
#include "platform/core/core.h"

#include <vector>

class StickmanArcherController;

class GuideStepController : public engine::Component {
public:
    engine::Event<> onGuideCompleted;
    /// The item spawners this step hid; shown again when it ends.
    std::vector<engine::Ref<engine::GameObject>> itemSpawns;
    /// The opponent spawner it blocked.
    engine::Ref<AutomaticSpawnController> automaticSpawner;

    /// The current opponent goes back to its spawn place and loses its computer archer; the
    /// spawner's next opponents come without one. Returns the body of the opponent that lost its
    /// archer (null when there was none).
    StickmanArcherController* blockAutomaticStickman();
    /// The spawner's next opponents shoot again.
    void enableAutomaticStickman();

    static void reflect(engine::TypeBuilder<GuideStepController>& t);

protected:
    void hideItemSpawns();
    void showItemSpawns();
};
