/*
 * Gives one fighter another fighter's weapon in place. SetWeapon copies the bone pose through
 * SetTransformValue, marks and destroys the old parts, clones the source's parts to the same
 * paths, swaps eight clips through ChangeClip, then takes over the timings and restarts the
 * animation. The old parts are swept before the new ones arrive, so the sweeps cannot catch the
 * copies. A bone, part or clip without a counterpart is logged and skipped while the rest of the
 * swap goes on.
 */
#include "combat/spawn/stickman_weapon_update_function.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_armor_update.h"
#include "combat/spawn/weapon_generator.h"
#include "combat/templates/weapon_register.h"
#include "modes/scene_manager.h"
#include "platform/anim/animation.h"
#include "platform/physics/rigidbody_2d.h"

#include <cmath>

const std::vector<std::string>& StickmanWeaponUpdateFunction::bonePaths() {
    // Built once, on the first call; later calls return a reference to the same list.
    static const std::vector<std::string> paths = [] {
        const std::string shoulder = "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB";
        const std::string hand = shoulder + "/TTTTTTTT/Hand_HHHAND";
        const std::string neck = shoulder + "/TTTTTTTT/Neck_HHH";
        return std::vector<std::string>{
            "Stickman/Pelvis_BBB",
            "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB",
            shoulder,
            neck,
            neck + "/TTTTTTTT/Head_HHH",
            hand,
            hand + "/TTTTTTTT/L_Arm_HHHAND",
            hand + "/TTTTTTTT/L_Arm_HHHAND/TTTTTTTT/L_Wrist_HHHAND",
            hand + "/TTTTTTTT/R_Arm_HHHAND",
            hand + "/TTTTTTTT/R_Arm_HHHAND/TTTTTTTT/R_Wrist_HHHAND",
            "Stickman/Pelvis_BBB/TTTTTTTT/L_Femoral_LLL",
            "Stickman/Pelvis_BBB/TTTTTTTT/L_Femoral_LLL/TTTTTTTT/L_Leg_LLL",
            "Stickman/Pelvis_BBB/TTTTTTTT/R_Femoral_LLL",
            "Stickman/Pelvis_BBB/TTTTTTTT/R_Femoral_LLL/TTTTTTTT/R_Leg_LLL",
        };
    }();
    return paths;
}

// The same path is looked up from each fighter's own root, and nothing is written unless both
// lookups succeed. Rotation is copied for every pair, the anchored position only when both sides
// have a RectTransform.
void StickmanWeaponUpdateFunction::SetTransformValue(StickmanArcherCharacter* Archer, StickmanArcherCharacter* Source,
                                                     const std::string& path) {
    engine::GameObject* to = Archer->gameObject()->findChild(path);
    engine::GameObject* from = Source->gameObject()->findChild(path);
    if (!to || !from) {
        // Names the side that lacks the bone; if both lack it, Archer is named.
        engine::Log::warning("Weapon swap: no bone \"" + path + "\" on \"" +
                             (to ? Source : Archer)->gameObject()->name() + "\"; skipped");
        return;
    }
    to->transform()->setLocalRotation(from->transform()->localRotation());
    engine::RectTransform* toRect = to->rectTransform();
    engine::RectTransform* fromRect = from->rectTransform();
    if (toRect && fromRect) toRect->setAnchoredPosition(fromRect->anchoredPosition());
}

void StickmanWeaponUpdateFunction::ChangeClip(StickmanArcherCharacter* Archer, StickmanArcherCharacter* Source,
                                              const std::string& name) {
    StickmanArcherController* body = Archer->archer();
    StickmanArcherController* sourceBody = Source->archer();
    engine::Animation* anim = body ? body->anim() : nullptr;
    engine::Animation* sourceAnim = sourceBody ? sourceBody->anim() : nullptr;
    engine::AnimationState* old = anim ? anim->state(name) : nullptr;
    engine::AnimationState* replacement = sourceAnim ? sourceAnim->state(name) : nullptr;
    // The checks come before the first change, so a missing body, animation, state or clip leaves
    // the old state untouched.
    if (!old || !replacement || !replacement->clip) {
        engine::Log::warning("Weapon swap: clip state \"" + name + "\" missing on \"" +
                             (old ? Source : Archer)->gameObject()->name() + "\"; kept as it was");
        return;
    }
    // These values are read out before removeClip, because old belongs to the entry being removed.
    const bool playing = old->enabled;
    const int layer = old->layer;
    const float weight = old->weight;
    const float speed = old->speed;
    float normalized = old->normalizedTime();
    // A normalised time can be NaN, for instance from dividing 0 by 0, and it would carry over
    // into the new state.
    if (std::isnan(normalized)) normalized = 0.0f;
    engine::Ref<engine::AnimationClip> clip = replacement->clip;
    anim->removeClip(name);
    engine::AnimationState* state = anim->addClip(clip, name);
    state->layer = layer;
    state->weight = weight;
    state->speed = speed;
    // Progress is kept as a fraction: 0.25 s into a 1 s clip is 0.25, which lands at 0.5 s in a 2
    // s clip.
    state->setNormalizedTime(normalized);
    if (playing) anim->play(name);
}

void StickmanWeaponUpdateFunction::SetWeapon(StickmanArcherCharacter* Archer, StickmanArcherCharacter* Source) {
    if (!Archer || !Source) return;
    StickmanArcherController* body = Archer->archer();
    StickmanArcherController* sourceBody = Source->archer();
    if (!body || !sourceBody) {
        engine::Log::warning("Weapon swap: \"" + (body ? Source : Archer)->gameObject()->name() +
                             "\" has no body; nothing swapped");
        return;
    }

    // Freeing memory puts the time scale back to 1; a skill swap while the game is paused must
    // leave it paused.
    const float timeScale = engine::Time::timeScale();
    SceneManager::freeMemory();
    engine::Time::setTimeScale(timeScale);

    for (const std::string& bone : bonePaths()) {
        SetTransformValue(Archer, Source, bone);
        // Each bone also has its "TTTTTTTT" child posed, so the 14 bones make 28 calls.
        SetTransformValue(Archer, Source, bone + "/TTTTTTTT");
    }

    engine::GameObject* archerRoot = Archer->gameObject();
    // Marks every spawn point under the fighter, inactive ones included, before any part is
    // destroyed.
    for (WeaponGenerator* point : archerRoot->getComponentsInChildren<WeaponGenerator>(true)) point->Destroyed = true;
    for (WeaponRegister* part : archerRoot->getComponentsInChildren<WeaponRegister>(true))
        engine::destroy(part->gameObject());

    engine::GameObject* sourceRoot = Source->gameObject();
    for (WeaponRegister* part : sourceRoot->getComponentsInChildren<WeaponRegister>(true)) {
        engine::GameObject* original = part->gameObject();
        // The path is that of the part's parent, relative to the source root; an empty one is
        // taken as the root itself.
        std::string path = StickmanArmorUpdate::GetGameObjectPath(original->parent(), sourceRoot);
        engine::GameObject* parent = path.empty() ? archerRoot : archerRoot->findChild(path);
        if (!parent) {
            engine::Log::warning("Weapon swap: no place \"" + path + "\" on \"" + archerRoot->name() + "\" for \"" +
                                 original->name() + "\"; skipped");
            continue;
        }
        engine::GameObject* copy = engine::instantiate(original, parent, false);
        // Keeps the source's name on the copy, so a lookup by path finds it under the same name on
        // both fighters.
        copy->setName(original->name());
        // Static bodies are not moved by gravity or forces, so the copied parts stay where their
        // parent holds them.
        for (engine::Rigidbody2D* rb : copy->getComponentsInChildren<engine::Rigidbody2D>(true))
            rb->setBodyType(engine::RigidbodyType2D::Static);
    }

    // The state names are read from Archer's body, so Source must have its clips under the same
    // names; ChangeClip keeps the old clip for a name it cannot find.
    for (const std::string* state :
         {&body->idleState, &body->bowingState, &body->pullingState, &body->shotState, &body->beHitState,
          &body->walkToWardState, &body->walkBackWardState, &body->walkStopState})
        ChangeClip(Archer, Source, *state);

    engine::Animation* anim = body->anim();
    if (anim) {
        // ChangeClip has replaced the idle state, so it is looked up again and the default clip
        // follows the new weapon.
        if (engine::AnimationState* idle = anim->state(body->idleState)) anim->clip = idle->clip;
    }
    body->arrowLoadingTime = sourceBody->arrowLoadingTime;
    body->delayShot = sourceBody->delayShot;
    if (anim) anim->rewind();
    // ChangeClip preserved the playing flag, so a fighter caught drawing the bow resumes with its
    // current force and angle; any other goes to idle.
    if (anim && anim->isPlaying(body->bowingState)) body->bowling(body->normalizedArrowForce, body->normalizedAngle);
    else body->idle();
}

// The action is taken by value, so the coroutine owns it while suspended; a reference could
// outlive the caller's object.
engine::Routine StickmanWeaponUpdateFunction::CoroutineOnFrame(std::function<void()> action) {
    co_await engine::wait::endOfFrame();
    if (action) action();
}
