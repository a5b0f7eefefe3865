#pragma once
// A score display the game controllers write to: set a score, or add points (earned at a point
// of the field, for displays that show where they came from).
#include "platform/core/core.h"

class ScoreBarInterface : public engine::Component {
public:
    virtual void initValue(int score) = 0;
    virtual void addScore(int score, engine::Vec2 scoreFrom) = 0;

    static void reflect(engine::TypeBuilder<ScoreBarInterface>& t);

protected:
    ScoreBarInterface() = default;
};
