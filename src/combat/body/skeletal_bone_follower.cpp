/*
 * Exposes boneName to reflection, so scene data can set it.
 */
#include "combat/body/skeletal_bone_follower.h"

void SkeletalBoneFollower::reflect(engine::TypeBuilder<SkeletalBoneFollower>& t) {
    t.field("boneName", &SkeletalBoneFollower::boneName);
}
