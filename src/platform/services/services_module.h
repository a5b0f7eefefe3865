#pragma once
// The outside-service area: interfaces and local stand-ins for ads, social, analytics, remote
// configuration, game services, push, the online game service, the offer service and the
// connectivity probe.
// install() runs the stand-ins' timed work once a frame after the routines (so their callbacks
// and events arrive on the main thread), submits the visible service overlay for drawing, and on World::reset puts fresh stand-ins back in
// place of every service, dropping pending work and the overlay.
#include "platform/core/type_registry.h"

namespace engine::services {
void registerTypes(TypeRegistry& registry);
void install();
/// Every service back to a fresh local stand-in (World::reset does this).
void resetToStandIns();
} // namespace engine::services
