#pragma once
// A delayed trigger of the sale popup placed on scene objects (the end panels add one): `delay`
// seconds of game time after it starts, it shows a random package on sale when the popup was
// last shown at least 5 minutes ago, then removes itself (not its object).
#include "platform/core/core.h"

class SalePopupShowDelay : public engine::Component {
public:
    float delay = 0.0f;
    static constexpr int kMinutesBetween = 5;

    void start() override;
    static void reflect(engine::TypeBuilder<SalePopupShowDelay>& t);
};
