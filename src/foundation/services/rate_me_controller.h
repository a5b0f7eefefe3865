#pragma once
// The rate prompt on the "Rate Me" popup template. The game-over screens call showRateMe(),
// which opens it on every fifth call until the player rated, asked for feedback or chose never.
// The popup first asks whether the player loves the game, then offers the store page (yes) or a
// feedback mail (no).
//
// Stored: "rate me" (text "rated" once answered; its presence alone stops the prompt) and
// "rate me count" (calls since the last prompt).
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

#include <string_view>

class Popup;

class RateMeController : public engine::Component {
public:
    static constexpr std::string_view rateMeKey = "rate me";
    static constexpr std::string_view rateMeCountKey = "rate me count";
    static constexpr int coinForRate = 500;
    /// Calls that pass quietly before the prompt opens.
    static constexpr int rateMeClamp = 4;
    /// The template cloned under the top canvas.
    static constexpr const char* kTemplateName = "Rate Me";

    // The popup's three panels, its animated root and an unused label (set in the template).
    engine::Ref<engine::GameObject> descriptionObj;
    engine::Ref<engine::GameObject> rateObj;
    engine::Ref<engine::GameObject> feedbackObj;
    engine::Ref<Popup> popup;
    engine::Ref<engine::Text> Description;

    static void reflect(engine::TypeBuilder<RateMeController>& t);

    /// Counts a game over; opens the prompt (true) on the fifth call since the last one.
    static bool showRateMe();
    static bool isRated();
    static int getRateMeCount();
    static void addRateMeCount(int add);
    static void setRated();

    // The popup's buttons.
    void LoveThisgame();
    void Dontlovegame();
    /// Opens the store page and stops the prompt for good.
    void rate();
    /// Opens a feedback mail to "stores.feedbackMail" and stops the prompt for good.
    void Feedback();
    void later();
    void never();

private:
    void hidePopup();
};
