#pragma once
// An annotation for a float range field (a minimum and a maximum that the scene editor offers
// within these limits). It changes nothing while the game runs.
struct MinMaxRangeAttribute {
    float minLimit = 0.0f;
    float maxLimit = 0.0f;
    constexpr MinMaxRangeAttribute(float minLimit_, float maxLimit_) : minLimit(minLimit_), maxLimit(maxLimit_) {}
};
