/*
 * Registers the two skill times and the skill clip by name, so that template data can fill them.
 */
#include "combat/templates/stickman_skill_information.h"

void StickmanSkillInformation::reflect(engine::TypeBuilder<StickmanSkillInformation>& t) {
    t.field("SkillLoadingTime", &StickmanSkillInformation::SkillLoadingTime);
    t.field("SkillApplyTime", &StickmanSkillInformation::SkillApplyTime);
    t.field("SkillClip", &StickmanSkillInformation::SkillClip);
}
