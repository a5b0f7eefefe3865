#pragma once
// An orthographic camera looking down -z at the x-y plane. `orthographicSize` is half the
// visible height in world units, but the view always holds the whole reference canvas
// (1280×720 shape): on a window narrower than 16:9 the visible height grows instead of the
// width shrinking, on a wider one the width grows. So a scene laid out for the reference canvas
// is fully visible in any window and world units never depend on the window's size.
// The camera's rotation is not applied; its x and y position is the view's centre.
//
// Cameras draw in order of depth (lowest first); each draws into its viewport rectangle
// (fractions of the screen) the objects whose layer is in its culling mask.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

    bool orthographic = true;
    float orthographicSize = 360.0f;
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    /// Bit i set: objects on layer i are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Fractions of the screen: x, y from the lower-left corner, width, height.
    Rect rect{0, 0, 1, 1};
    /// Keep the reference canvas's shape visible whatever the window's shape (see above).
    bool fitReferenceAspect = true;

    /// The first enabled camera on an active object tagged "MainCamera", in scene order.
    static Camera* main();
    /// Enabled cameras on active objects, by depth (scene order between equal depths).
    static std::vector<Camera*> allByDepth();

    /// The viewport in screen pixels.
    Rect pixelRect() const;
    /// Half the visible width and height in world units.
    Vec2 halfExtents() const;
    /// Screen pixels (y up; z = distance in front of the camera) to a world point.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    /// World point to screen pixels; z is the distance in front of the camera.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// Screen pixels to viewport fractions and back.
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    /// Visible width over height.
    float aspect() const;

    static void reflect(TypeBuilder<Camera>& t);

    /// Reference canvas shape the view fits.
    static constexpr float kReferenceAspect = 1280.0f / 720.0f;
};

} // namespace engine
