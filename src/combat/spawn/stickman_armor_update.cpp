/*
 * Copies a character's look and skill set-up onto an existing fighter by matching the two object
 * trees by name. Marked objects in the character are turned into paths relative to its root, and
 * the same paths are looked up below the fighter, so both trees must name their parts alike. A
 * part without a counterpart is logged and skipped, and the rest is still applied. Health, sounds
 * and skill data follow, with the skill last because its absence ends the work early.
 */
#include "combat/spawn/stickman_armor_update.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/health_controller.h"
#include "combat/templates/armor_update_register.h"
#include "combat/templates/stickman_color_change.h"
#include "combat/templates/stickman_skill_information.h"

namespace {

engine::GameObject* atPath(engine::GameObject* root, const std::string& path) {
    return path.empty() ? root : root->findChild(path);
}

// Removes each "(Clone)" and then trims the ends: "Archer(Clone) (Clone)" becomes "Archer " and
// finally "Archer". A name with nothing else in it gives an empty string.
std::string withoutCloneSuffix(std::string name) {
    const std::string suffix = "(Clone)";
    for (size_t at; (at = name.find(suffix)) != std::string::npos;) name.erase(at, suffix.size());
    size_t first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    size_t last = name.find_last_not_of(" \t\r\n");
    return name.substr(first, last - first + 1);
}

} // namespace

std::string StickmanArmorUpdate::GetGameObjectPath(const engine::GameObject* object,
                                                   const engine::GameObject* ancestor) {
    if (!object) return {};
    if (object->parent() == ancestor) return {};
    std::string path = object->name();
    const engine::GameObject* t = object;
    // Climbs from the object towards the ancestor and puts each parent's name in front, so the
    // path reads from the top down.
    while (t->parent() && t->parent() != ancestor) {
        t = t->parent();
        path = t->name() + "/" + path;
    }
    return path;
}

void StickmanArmorUpdate::UpdateStickmanArmor(StickmanArcherCharacter* character, StickmanArcherCharacter* fighter,
                                              float healthScale) {
    if (!character || !fighter) return;
    engine::GameObject* source = character->gameObject();
    engine::GameObject* target = fighter->gameObject();

    for (StickmanColorChange* marker : source->getComponentsInChildren<StickmanColorChange>(true)) {
        std::string path = GetGameObjectPath(marker->gameObject(), source);
        engine::GameObject* part = atPath(target, path);
        if (!part) {
            engine::Log::warning("Character \"" + source->name() + "\": no part \"" + path + "\" on fighter \"" +
                                 target->name() + "\" to colour; skipped");
            continue;
        }
        marker->ApplyColor(part);
    }

    for (ArmorUpdateRegister* marked : source->getComponentsInChildren<ArmorUpdateRegister>(true)) {
        engine::GameObject* original = marked->gameObject();
        // The path is that of the parent, since the copy is to hang below the matching parent. For
        // a hat at Body/Head/Hat it is "Body/Head".
        std::string path = GetGameObjectPath(original->parent(), source);
        engine::GameObject* parent = original->parent() ? atPath(target, path) : nullptr;
        if (!parent) {
            engine::Log::warning("Character \"" + source->name() + "\": no place \"" + path + "\" on fighter \"" +
                                 target->name() + "\" for \"" + original->name() + "\"; skipped");
            continue;
        }
        engine::GameObject* copy = engine::instantiate(original, parent, false);
        // Gives the copy the plain name of the original, so that lookups by name find it as they
        // would in the character.
        copy->setName(original->name());
    }

    HealthController* sourceHealth = source->getComponentInChildren<HealthController>(true);
    HealthController* health = target->getComponentInChildren<HealthController>(true);
    // A character maximum of 100 with a scale of 1.5 gives the fighter 150. When only the
    // character lacks health, the fighter keeps its own maximum without a warning.
    if (sourceHealth && health) health->setMaximumHealth(sourceHealth->maximumHealth * healthScale);
    else if (!health) engine::Log::warning("Fighter \"" + target->name() + "\" has no health to dress");

    fighter->beHitSound = character->beHitSound;
    fighter->dieSound = character->dieSound;

    StickmanSkillInformation* skill = source->getComponentInChildren<StickmanSkillInformation>(true);
    // A character without skill information leaves the skill and its times on the fighter's body
    // untouched.
    if (!skill) return;
    StickmanArcherController* body = fighter->archer();
    if (!body) {
        engine::Log::warning("Fighter \"" + target->name() + "\" has no body to take the skill of \"" + source->name() +
                             "\"");
        return;
    }
    // A skill without a clip is shown by a template instead, named after the character. The clone
    // suffix has to go because the name is stored as a prefab name.
    if (!skill->SkillClip) {
        body->SkillStickmanPrefab = withoutCloneSuffix(source->name());
    } else if (engine::Animation* anim = body->anim()) {
        anim->addClip(skill->SkillClip, body->skillState);
    } else {
        engine::Log::warning("Fighter \"" + target->name() + "\" has no clip player for its skill clip");
    }
    // The times are taken for both kinds of skill, even when the clip found no player.
    body->SkillLoadingTime = skill->SkillLoadingTime;
    body->SkillApplyTime = skill->SkillApplyTime;
}

void StickmanArmorUpdate::reflect(engine::TypeBuilder<StickmanArmorUpdate>& t) {
    t.field("armors", &StickmanArmorUpdate::armors);
}
