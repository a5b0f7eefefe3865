#include "online/register_online_types.h"

#include "online/online_button_animation_controller.h"
#include "online/online_chat_controller.h"
#include "online/online_chat_communicate.h"
#include "online/online_chat_select_message_controller.h"
#include "online/online_chat_select_message_item_controller.h"
#include "online/online_chat_select_emoticon_item_controller.h"
#include "online/online_chat_view_panel_controller.h"
#include "online/online_chat_view_bubble_message_controller.h"
#include "online/online_chat_view_bubble_controller.h"
#include "online/online_chat_ui_update.h"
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
    registry.add<OnlineChatController>("OnlineChatController");
    registry.add<OnlineChatCommunicate>("OnlineChatCommunicate");
    registry.add<OnlineChatSelectMessageController>("OnlineChatSelectMessageController");
    registry.add<OnlineChatSelectMessageItemController>("OnlineChatSelectMessageItemController");
    registry.add<OnlineChatSelectEmoticonItemController>("OnlineChatSelectEmoticonItemController");
    registry.add<OnlineChatViewPanelController>("OnlineChatViewPanelController");
    registry.add<OnlineChatViewBubbleMessageController>("OnlineChatViewBubbleMessageController");
    registry.add<OnlineChatViewBubbleController>("OnlineChatViewBubbleController");
    registry.add<OnlineChatUIUpdate>("OnlineChatUIUpdate");
}
