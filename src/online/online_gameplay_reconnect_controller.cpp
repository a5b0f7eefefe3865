/*
 * Makes the reconnect popup from its named template, typed as a plain object.
 */
#include "online/online_gameplay_reconnect_controller.h"

#include "foundation/utilities/uni_go_func.h"

engine::GameObject* OnlineGameplayReconnectController::ShowPopup() {
    return UniGOFunc::InstantiatePopupAdsSize<engine::GameObject>(resourceName);
}
