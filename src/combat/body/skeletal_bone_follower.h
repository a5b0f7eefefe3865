#pragma once
// Names a bone of a skeletal animation for the scene data; it has no behaviour of its own (the
// skeletal runtime poses no bones).
#include "platform/core/core.h"

#include <string>

class SkeletalBoneFollower : public engine::Component {
public:
    /// The bone's name in the skeleton.
    std::string boneName;

    static void reflect(engine::TypeBuilder<SkeletalBoneFollower>& t);

    void start() override {}
};
