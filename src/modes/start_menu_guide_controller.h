#pragma once
// The start screen's tutorial: shows the play-button hint to a player who never pressed play and
// switches itself off once the press is stored ("StartGuideKey"), or at once when it already is.
#include "modes/play_button_guide_controller.h"
#include "platform/core/core.h"

#include <functional>

class StartMenuGuideController : public engine::Component {
public:
    engine::Ref<PlayButtonGuideController> playButtonGuide;

    void startPlayButtonGuide(std::function<void()> onComplete);
    /// Activates `transform`'s object and deactivates every other child of its parent.
    static void SingleActive(engine::Transform* transform);

    static void reflect(engine::TypeBuilder<StartMenuGuideController>& t);

    void start() override;

private:
    engine::Routine guide();
    bool stopAim = false;
};
