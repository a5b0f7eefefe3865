#pragma once
// Marks the countdown match's score display; it has no behaviour of its own.
#include "platform/core/core.h"

class OnlineCountdownScoreViewController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<OnlineCountdownScoreViewController>&) {}
};
