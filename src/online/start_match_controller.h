#pragma once
// The intro of a match scene: "<player> vs <opponent>", then the match start (`onStartCompleted`)
// once: whichever comes first of the animation's `startGame` event, its `fullyHide` event, the
// intro being disabled, or 4 s of real time. Later timers find the event cleared. Without a
// pairing the intro shows the player's name alone and signals nothing.
#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <functional>

class StartMatchController : public engine::Component {
public:
    static inline float sceneInitializeStandardTime = 1.0f;
    static inline float startMatchCountStandardTime = 3.0f;

    engine::Ref<engine::Text> text;
    /// The match start; cleared (bindings and listeners) once it has fired.
    engine::Event<> onStartCompleted;
    /// The start has fired (the event counts as cleared).
    bool startFired = false;
    engine::Ref<engine::Animator> _anim;

    engine::Animator* anim();
    /// Shows the name, " <size=42>vs</size> ", the opponent's name. Names come from players:
    /// when either holds something read as a tag, the line is shown plain ("A vs B", rich text
    /// off) so the names show exactly as typed.
    static void showIntro(engine::Text& label, const std::string& player, const std::string& opponent);

    void startGame();
    void fullyHide();
    void startCount(std::function<void()> onCountCompleted);

    void start() override;
    void onDisable() override;
    static void reflect(engine::TypeBuilder<StartMatchController>& t);

private:
    /// Fires the start if it is still set; true when it fired now.
    bool fireStart();
    engine::Routine fireAfter(float seconds);
};
