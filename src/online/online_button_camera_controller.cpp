/*
 * Keeps the cover count static, so a Show made before awake still counts once the camera is found.
 */
#include "online/online_button_camera_controller.h"

void OnlineButtonCameraController::apply() {
    if (camera) camera->gameObject()->setActive(count == 0);
}

void OnlineButtonCameraController::Show(bool show) {
    count += show ? 1 : -1;
    apply();
}

void OnlineButtonCameraController::awake() {
    camera = engine::Ref<engine::Camera>(getComponentInChildren<engine::Camera>(true));
    apply();
}
