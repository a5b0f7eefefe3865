#include "online/register_online_types.h"

#include "online/online_loading_scene_controller.h"
#include "platform/core/type_registry.h"

void registerOnlineTypes(engine::TypeRegistry& registry) {
    registry.add<OnlineLoadingSceneController>("OnlineLoadingSceneController");
}
