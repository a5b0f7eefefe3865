#pragma once
// The web area: HTTP GET on worker threads (request.h), opening links outside the game
// (url_opener.h) and sharing (share.h). install() hands finished transfers to the main thread at
// the start of every frame and cancels every transfer on World::reset.
#include "platform/core/type_registry.h"

namespace engine::web {
void registerTypes(TypeRegistry& registry);
void install();
} // namespace engine::web
