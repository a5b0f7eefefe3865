#pragma once
// Every outside service the game reaches, with its local stand-in.
#include "platform/services/ads_stand_in.h"
#include "platform/services/analytics_stand_in.h"
#include "platform/services/connectivity_stand_in.h"
#include "platform/services/game_services_stand_in.h"
#include "platform/services/offer_stand_in.h"
#include "platform/services/online_stand_in.h"
#include "platform/services/push_stand_in.h"
#include "platform/services/remote_config_stand_in.h"
#include "platform/services/service_overlay.h"
#include "platform/services/service_scheduler.h"
#include "platform/services/services_module.h"
#include "platform/services/social_stand_in.h"
