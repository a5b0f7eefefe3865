#pragma once
// The campaign's controller. For now only the coins collected during a level, which the coin
// pick-ups add to.
#include "platform/core/core.h"

class CampaignSceneController : public engine::Component {
public:
    /// Coins picked up during this level.
    int collectedCoin = 0;

    static void reflect(engine::TypeBuilder<CampaignSceneController>& t);
};
