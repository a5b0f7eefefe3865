/*
 * Keeps a running score in the label itself: addScore reads the shown text back as a number, adds
 * to it and writes the sum. No separate total exists, so anything else that writes to the label
 * changes the score.
 */
#include "modes/score_bar_controller.h"

#include "platform/core/log.h"

#include <charconv>
#include <limits>
#include <string>

void ScoreBarController::awake() {
    engine::GameObject* value = gameObject()->findChild("Value");
    engine::Text* found = value ? value->getComponent<engine::Text>() : nullptr;
    if (!found)
        engine::Log::warning("ScoreBarController on '" + gameObject()->name() + "' has no child \"Value\" with a text");
    text = engine::Ref<engine::Text>(found);
    applyHide();
}

void ScoreBarController::initValue(int score) {
    if (text) text->setText(std::to_string(score));
    applyHide();
}

void ScoreBarController::addScore(int score, engine::Vec2) {
    if (text) {
        const std::string& shown = text->text;
        long long value = 0;
        // The whole label must parse. With a score of 30, "120" becomes 150, while "12a" stops at
        // the letter, is logged and becomes 30.
        auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
        if (shown.empty() || ec != std::errc() || end != shown.data() + shown.size()) {
            engine::Log::warning("ScoreBarController on '" + gameObject()->name() + "': the label \"" + shown +
                                 "\" is not a whole number; counting from 0");
            value = 0;
        }
        long long sum = value + score;
        // The sum is held to the range of int: 2147483647 plus 1 still shows 2147483647.
        if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
        text->setText(std::to_string(sum));
    }
    applyHide();
}

void ScoreBarController::applyHide() {
    // This only ever disables the text; clearing HideScore later does not bring it back.
    if (HideScore && text) text->setEnabled(false);
}

void ScoreBarController::reflect(engine::TypeBuilder<ScoreBarController>& t) {
    t.base<ScoreBarInterface>();
    t.field("text", &ScoreBarController::text);
    t.field("HideScore", &ScoreBarController::HideScore);
}
