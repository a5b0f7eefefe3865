#pragma once
// Fits a camera to an interface rectangle: the camera's viewport covers the part of the screen
// the rectangle covers (seen through the main camera) and its view shows the rectangle's
// height. Refits whenever this object moved more than 1 world unit since the last fit.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"

class CameraFitRectTransform : public engine::Component {
public:
    /// The target rectangle.
    engine::Ref<engine::RectTransform> RectTransform;
    /// The camera fitted to it.
    engine::Ref<engine::Camera> Camera;
    /// Not used.
    bool Validate = false;
    /// This object's world position at the last fit.
    engine::Vec3 LastPosition{0, 0, 0};

    void UpdateRect();

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<CameraFitRectTransform>& t);
};
