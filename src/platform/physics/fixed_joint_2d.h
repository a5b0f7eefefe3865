#pragma once
// Holds two bodies in the relative pose they had when the joint was created or enabled.
// A frequency of 0 makes it rigid; above 0 it springs back at that frequency (Hz).
#include "platform/physics/joint_2d.h"

namespace engine {

class FixedJoint2D : public Joint2D {
public:
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) {
        anchor_ = anchor;
        recreate();
    }
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor) {
        connectedAnchor_ = anchor;
        recreate();
    }
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }
    float frequency() const { return frequency_; }
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

    static void reflect(TypeBuilder<FixedJoint2D>& t);

protected:
    b2Joint* createJoint(b2Body* own, b2Body* connected) override;

private:
    Vec2 anchor_{0, 0};
    Vec2 connectedAnchor_{0, 0};
    bool autoConfigureConnectedAnchor_ = true;
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

} // namespace engine
