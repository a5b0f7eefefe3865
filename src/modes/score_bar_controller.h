#pragma once
// The score label of a game: the text of the child "Value". With `HideScore` it keeps counting
// but its text stays hidden.
#include "modes/score_bar_interface.h"
#include "platform/ui/text.h"

class ScoreBarController : public ScoreBarInterface {
public:
    /// The text of the child "Value", taken when the component is created.
    engine::Ref<engine::Text> text;
    /// Keep the text disabled.
    bool HideScore = false;

    /// Shows `score`.
    void initValue(int score) override;
    /// Shows the number shown plus `score`; `scoreFrom` is not used here.
    void addScore(int score, engine::Vec2 scoreFrom) override;

    void awake() override;

    static void reflect(engine::TypeBuilder<ScoreBarController>& t);

private:
    void applyHide();
};
