#include "modes/campaign_scene_controller.h"

void CampaignSceneController::reflect(engine::TypeBuilder<CampaignSceneController>&) {}
