#include "online/register_online_types.h"

#include "online/online_button_animation_controller.h"
#include "online/online_button_animation_scene_controller.h"
#include "online/online_button_camera_controller.h"
#include "online/online_gift_button_controller.h"
#include "online/online_gift_controller.h"
#include "online/online_gift_item_controller.h"
#include "online/online_loading_scene_controller.h"
#include "online/show_hide_online_button_camera.h"
#include "platform/core/type_registry.h"

void registerOnlineTypes(engine::TypeRegistry& registry) {
    registry.add<OnlineLoadingSceneController>("OnlineLoadingSceneController");
    registry.add<OnlineGiftController>("OnlineGiftController");
    registry.add<OnlineGiftItemController>("OnlineGiftItemController");
    registry.add<OnlineGiftButtonController>("OnlineGiftButtonController");
    registry.add<OnlineButtonAnimationController>("OnlineButtonAnimationController");
    registry.add<OnlineButtonAnimationSceneController>("OnlineButtonAnimationSceneController");
    registry.add<OnlineButtonCameraController>("OnlineButtonCameraController");
    registry.add<ShowHideOnlineButtonCamera>("ShowHideOnlineButtonCamera");
}
