/*
 * Turns a pull on the screen into a shot. The pointer methods without arguments find the finger
 * and its local position and pass it to their overloads with a position, which hold the pull
 * itself. While it lasts, setLine draws the pull, maps it by getValue to a power and an angle
 * fraction and raises onDragging; the release raises onShootable with a force and an angle. The
 * listeners that start adds carry both to the body. inDrag, fingerID and startPosition hold the
 * state between these calls.
 */
#include "combat/control/drag_console_controller.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/weapon_generator.h"
#include "foundation/layout/rect_transform_resize_by_ads.h"
#include "foundation/utilities/uni_go_func.h"
#include "foundation/utilities/universal_func.h"
#include "platform/assets/resources.h"
#include "platform/core/text_format.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

// A vector without length gives 0 instead of a division by zero. The clamp is needed because
// rounding can push the cosine just past 1, where acos returns NaN.
float angleBetween(engine::Vec2 a, engine::Vec2 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * engine::math::Rad2Deg;
}

engine::Vec2 unit(engine::Vec2 v) {
    float l = glm::length(v);
    return l > 0.0f ? v / l : engine::Vec2(0, 0);
}

} // namespace

void DragConsoleController::GuideVector::reflect(engine::TypeBuilder<GuideVector>& t) {
    t.field("screenRatio", &GuideVector::screenRatio);
    t.field("guideVector", &GuideVector::guideVector);
}

void DragConsoleController::reflect(engine::TypeBuilder<DragConsoleController>& t) {
    t.field("minimumDragDistance", &DragConsoleController::minimumDragDistance);
    t.field("maximumDragDistance", &DragConsoleController::maximumDragDistance);
    t.field("minimumAngle", &DragConsoleController::minimumAngle);
    t.field("maximumAngle", &DragConsoleController::maximumAngle);
    t.field("minForce", &DragConsoleController::minForce);
    t.field("maxForce", &DragConsoleController::maxForce);
    t.field("guideVector", &DragConsoleController::guideVector);
    t.field("initGuideVectors", &DragConsoleController::initGuideVectors);
    t.field("guideMagnitudeRange", &DragConsoleController::guideMagnitudeRange);
    t.field("guideAngleRange", &DragConsoleController::guideAngleRange);
    t.field("flipStickman", &DragConsoleController::flipStickman);
    t.field("onShootable", &DragConsoleController::onShootable);
    t.field("onPerfectGuideShot", &DragConsoleController::onPerfectGuideShot);
    t.field("onDragging", &DragConsoleController::onDragging);
    t.field("dieEvent", &DragConsoleController::dieEvent);
    t.field("onDie", &DragConsoleController::onDie);
    t.field("stickman", &DragConsoleController::stickman);
    t.field("archerCharacter", &DragConsoleController::archerCharacter);
    t.field("rectTransform", &DragConsoleController::rectTransform);
    t.field("pointer_start", &DragConsoleController::pointer_start);
    t.field("pointer_end", &DragConsoleController::pointer_end);
    t.field("line", &DragConsoleController::line);
    t.field("anim", &DragConsoleController::anim);
    t.field("aiming", &DragConsoleController::aiming);
    t.field("audioSource", &DragConsoleController::audioSource);
    t.field("guideView", &DragConsoleController::guideView);
    t.field("showGuide", &DragConsoleController::showGuide);
    t.field("rival", &DragConsoleController::rival);
    t.field("fingerID", &DragConsoleController::fingerID);
    t.field("inDrag", &DragConsoleController::inDrag);
    t.field("startPosition", &DragConsoleController::startPosition);
    // The casts pick the overload without arguments, as each of these three names also has one
    // that takes a position.
    t.method("startDrag", static_cast<void (DragConsoleController::*)()>(&DragConsoleController::startDrag));
    t.method("Dragging", static_cast<void (DragConsoleController::*)()>(&DragConsoleController::Dragging));
    t.method("stopDrag", static_cast<void (DragConsoleController::*)()>(&DragConsoleController::stopDrag));
    t.method("freeze", &DragConsoleController::freeze);
    t.method("unFreeze", &DragConsoleController::unFreeze);
    t.method("updateGuideVector", &DragConsoleController::updateGuideVector);
    t.method("onStickmanArcherDie", &DragConsoleController::onStickmanArcherDie);
}

// --- Set-up -------------------------------------------------------------------------------------

void DragConsoleController::awake() {
    auto* source = gameObject()->addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setVolume(1.0f);
    audioSource = source;
    aiming = engine::Resources::load<engine::AudioClip>("aiming");
    if (aiming) source->setClip(aiming);
    else engine::Log::warning("Drag control: no audio clip \"aiming\"; aiming is silent");
}

void DragConsoleController::start() {
    rectTransform = gameObject()->rectTransform();
    auto childRect = [this](const char* name) -> engine::RectTransform* {
        // A missing child is logged once here and leaves a null reference, which is why later uses
        // test for it.
        engine::GameObject* go = gameObject()->findChild(name);
        if (!go)
            engine::Log::error(std::string("Drag control \"") + gameObject()->name() + "\" lacks its child \"" + name +
                               "\"");
        return go ? go->rectTransform() : nullptr;
    };
    pointer_start = childRect("Pointer-Start");
    pointer_end = childRect("Pointer-End");
    line = childRect("Line");
    anim = getComponent<engine::Animator>();
    showContent(false);

    // A stickman that is set decides which fighter is controlled; without one, archerCharacter
    // keeps the value it already has.
    if (stickman) archerCharacter = stickman->stickman;
    if (!archerCharacter) {
        engine::Log::error("Drag control \"" + gameObject()->name() + "\" has no fighter to control");
        return;
    }
    StickmanArcherCharacter* fighter = archerCharacter.get();
    if (StickmanArcherController* b = fighter->archer()) {
        // The listeners capture a Ref, not the raw pointer, so an event raised after the body is
        // gone does nothing.
        engine::Ref<StickmanArcherController> target = b;
        onShootable.add(b, [target](float force, float angle, engine::Vec3 destination) {
            if (target) target->shot(force, angle, destination);
        });
        onDragging.add(b, [target](float power, float fraction) {
            if (target) target->bowling(power, fraction);
        });
    }
    if (HealthController* health = fighter->health.get()) health->onDie.add(this, [this] { onStickmanArcherDie(); });
    // Freezing only hides the pull and does not end it, so a drag held through a freeze can go on
    // afterwards.
    fighter->onFreeze.add(this, [this] { freeze(); });
    fighter->onUnfreeze.add(this, [this] { unFreeze(); });
}

StickmanArcherController* DragConsoleController::body() {
    return archerCharacter ? archerCharacter->archer() : nullptr;
}

bool DragConsoleController::fighterFrozen() { return archerCharacter && archerCharacter->freeze(); }

// --- Pointer ------------------------------------------------------------------------------------

engine::Vec3 DragConsoleController::screenToWorld(engine::Vec2 screen) {
    // The control lies on a canvas, which knows how its mode maps the screen (an overlay canvas
    // works in screen pixels, which the main camera knows nothing of); off a canvas the main
    // camera maps it.
    if (engine::Canvas* canvas = getComponentInParent<engine::Canvas>())
        return canvas->rootCanvas()->screenToWorld(screen);
    engine::Vec3 world(screen, 0.0f);
    if (engine::Camera* cam = engine::Camera::main()) world = cam->screenToWorldPoint(world);
    return world;
}

engine::Vec2 DragConsoleController::screenToLocal(engine::Vec2 screen) {
    engine::Vec3 world = screenToWorld(screen);
    engine::RectTransform* rt = gameObject()->rectTransform();
    return rt ? engine::Vec2(rt->inverseTransformPoint(world)) : engine::Vec2(world);
}

engine::Vec2 DragConsoleController::mousePosition() {
    return engine::Vec2(screenToWorld(engine::Input::mousePosition()));
}

// A finger that is not on the screen is reported by a NaN position, since every real coordinate,
// zero included, is a possible touch. Callers must test for NaN before they use the result.
engine::Touch DragConsoleController::getTouch(int32_t id) {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch t = engine::Input::getTouch(i);
        if (t.fingerId == id) return t;
    }
    engine::Touch none;
    none.position = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    return none;
}

// Without a live touch for fingerID the mouse is read instead, which is how a pull works when
// fingerID is -1.
engine::Vec2 DragConsoleController::pointerLocalPosition() {
    engine::Touch t = getTouch(fingerID);
    if (!std::isnan(t.position.x) && !std::isnan(t.position.y)) return screenToLocal(t.position);
    engine::Vec3 world(mousePosition(), 0.0f);
    engine::RectTransform* rt = gameObject()->rectTransform();
    return rt ? engine::Vec2(rt->inverseTransformPoint(world)) : engine::Vec2(world);
}

// A lifted finger is still listed in its Ended phase, so finding it is not enough. A mouse pull
// has no finger and answers false, which lets its release through in stopDrag.
bool DragConsoleController::fingerStillDown() const {
    if (fingerID < 0) return false;
    const engine::Touch t = getTouch(fingerID);
    return !std::isnan(t.position.x) && t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
}

void DragConsoleController::startDrag() {
    // Another finger pressed on this control while its own still pulls: the pull stays its.
    if (inDrag && fingerStillDown()) return;
    StickmanArcherController* b = body();
    if (b && b->isShootable()) _startDrag();
}

void DragConsoleController::Dragging() {
    // With no pull going on, a drag tries to begin one. If the body was not shootable at the press
    // but is by now, the pull starts from the present pointer position.
    if (inDrag) _Dragging();
    else startDrag();
}

void DragConsoleController::stopDrag() {
    // A release of another finger that pressed here ends nothing while the pulling one is down.
    if (inDrag && fingerStillDown()) return;
    _stopDrag();
}

void DragConsoleController::_startDrag() {
    // The guide vector is chosen anew for each pull, so a panel that changed its shape in the
    // meantime is taken into account.
    if (showGuide) updateGuideVector();
    if (archerCharacter &&
        engine::text::toLower(archerCharacter->gameObject()->name()).find("archer") != std::string::npos &&
        audioSource && aiming)
        audioSource->play();
    engine::RectTransform* rt = gameObject()->rectTransform();
    // The finger that pulls is the one that just pressed inside this control; with two players on
    // one screen the other finger is on the other player's control.
    fingerID = -1;
    // The first pass accepts only touches that began in this frame, the second any touch inside
    // the control, and both go from the last listed to the first. If neither finds one, fingerID
    // stays -1 and the mouse is used.
    for (int pass = 0; pass < 2 && fingerID < 0 && rt; ++pass) {
        for (int i = engine::Input::touchCount() - 1; i >= 0; --i) {
            engine::Touch t = engine::Input::getTouch(i);
            if (pass == 0 && t.phase != engine::TouchPhase::Began) continue;
            if (rt->rect().contains(screenToLocal(t.position))) {
                fingerID = t.fingerId;
                break;
            }
        }
    }
    startDrag(pointerLocalPosition());
}

void DragConsoleController::_Dragging() { Dragging(pointerLocalPosition()); }

void DragConsoleController::_stopDrag() {
    // fingerID is reset only after this call, because the release position is still read from that
    // finger.
    stopDrag(pointerLocalPosition());
    fingerID = -1;
}

// --- Pull ---------------------------------------------------------------------------------------

void DragConsoleController::startDrag(engine::Vec2 position) {
    StickmanArcherController* b = body();
    if (!b || !b->isShootable()) return;
    // The pull begins even when the fighter is frozen. Only its display is held back, and unFreeze
    // shows it later if inDrag is still set.
    inDrag = true;
    if (!fighterFrozen()) showContent(true);
    startPosition = position;
}

void DragConsoleController::Dragging(engine::Vec2 position) {
    if (inDrag) setLine(startPosition, position);
}

engine::Vec2 DragConsoleController::dragVectorToGuideVector(engine::Vec2 v) const {
    float len = glm::length(v);
    // Shortens a long pull and keeps its direction: with a maximumDragDistance of 200, (300, 400)
    // has length 500 and becomes (120, 160).
    if (len > maximumDragDistance && len > 0.0f) v *= maximumDragDistance / len;
    // Both the length and the direction must be close. The result is then guideVector itself, so
    // callers can detect a guide shot with an exact comparison.
    if (std::fabs(glm::length(v) - glm::length(guideVector)) < guideMagnitudeRange &&
        angleBetween(v, guideVector) < guideAngleRange)
        v = guideVector;
    return v;
}

void DragConsoleController::setLine(engine::Vec2 start, engine::Vec2 stop) {
    // The vector points from the finger back to the start, so the shot goes against the pull. From
    // (100, 50) to (40, 20) it is (60, 30), up and to the right.
    engine::Vec2 raw = start - stop;
    // The drawn line uses raw and follows the finger, while power and angle use v, which may have
    // been shortened or snapped.
    engine::Vec2 v = showGuide ? dragVectorToGuideVector(raw) : raw;
    StickmanArcherController* b = body();

    // The turn must come before getValue, which reads the sign of the body's scale to choose
    // between the normal and the mirrored mapping.
    if (flipStickman && b && stickman) {
        bool facingLeft = b->transform()->lossyScale().x < 0;
        if (v.x >= 0 && facingLeft) stickman->setWatchRight(true);
        else if (v.x < 0 && !facingLeft) stickman->setWatchRight(false);
    }

    if (pointer_start) pointer_start->setLocalPosition({start, 0});
    if (pointer_end) pointer_end->setLocalPosition({stop, 0});
    if (line) {
        line->setLocalPosition({start, 0});
        line->setLocalEulerAngles({0, 0, UniversalFunc::vector2ToAngle(raw)});
        line->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, glm::length(raw));
    }
    float len = glm::length(v);
    // This is the same limit that stopDrag applies, so the animator shows whether a release now
    // would give a real force.
    if (anim) anim->setBool("shootable", len >= minimumDragDistance);

    engine::Vec2 value = getValue(v);
    // The pointers and the line have been updated by now, so they follow the finger even when the
    // body is not told. A pull shorter than 0.1 has no useful direction.
    if (fighterFrozen() || onDragging.listenerCount() == 0 || len < 0.1f) return;

    if (showGuide && b) {
        BowGuideController* own = b->guide();
        engine::GameObject* ownParent = own ? own->gameObject()->parent() : nullptr;
        if (own && ownParent && ownParent->activeInHierarchy() &&
            (!guideView || !guideView->gameObject()->activeSelf())) {
            // The body first gets the guide pull, so that UpdateGuideView copies the place its own
            // preview has in that pose. The real pull raised further down then replaces it. The
            // block runs only while guideView is hidden, so normally once in a pull.
            engine::Vec2 guideValue = getValue(guideVector);
            onDragging.raise(guideValue.x, guideValue.y);
            UpdateGuideView();
            if (guideView) {
                guideView->gameObject()->setActive(true);
                guideView->preview(unit(guideVector) * (minForce + maxForce * guideValue.x), projectileAcceleration(),
                                   UniversalFunc::parseColor("FFFFFF8F"));
            }
        }
    }

    onDragging.raise(value.x, value.y);

    if (showGuide && b) {
        if (len < minimumDragDistance) {
            b->hideGuide();
        } else {
            // Uses the formula of stopDrag, so the preview matches the shot: with minForce 5,
            // maxForce 20 and power 0.5 the speed is 15. Full power gives the sum of the two, not
            // maxForce.
            engine::Vec2 velocity = unit(v) * (minForce + maxForce * value.x);
            engine::Vec2 acceleration = projectileAcceleration();
            engine::Color color = UniversalFunc::parseColor(v == guideVector ? "00FF37FF" : "fffff");
            engine::Ref<StickmanArcherController> target = b;
            // The body's preview is laid at the end of the frame, after this frame's updates. The
            // values are captured by copy because the locals no longer exist then, and the Ref
            // covers a body that dies before.
            startRoutine(endFrameAction([target, velocity, acceleration, color] {
                if (target) target->showGuide(velocity, acceleration, color);
            }));
        }
    }
}

void DragConsoleController::stopDrag(engine::Vec2 position) {
    if (!inDrag) return;
    // Cleared before the events are raised, so that a listener which leads to unFreeze cannot
    // bring the pointers back.
    inDrag = false;
    showContent(false);
    engine::Vec2 v = startPosition - position;
    if (showGuide) v = dragVectorToGuideVector(v);
    engine::Vec2 value = getValue(v);
    float angle = fractionToAngle(value.y);
    if (!fighterFrozen()) {
        // A pull that is too short still raises the event, with -1 in place of a force, so
        // listeners learn that the pull has ended without a launch.
        float force = glm::length(v) >= minimumDragDistance ? minForce + value.x * maxForce : -1.0f;
        // NaN in x and y says that there is no destination point; the shot is given by force and
        // angle alone.
        float nan = std::numeric_limits<float>::quiet_NaN();
        onShootable.raise(force, angle, {nan, nan, 0});
    }
    // This is raised on each release of a pull, frozen or not. It is true only if the guide was on
    // and the pull had snapped to guideVector.
    onPerfectGuideShot.raise(v == guideVector && showGuide);
    if (StickmanArcherController* b = body()) b->hideGuide();
    if (guideView) guideView->hide();
}

// --- Mapping ------------------------------------------------------------------------------------

engine::Vec2 DragConsoleController::getValue(engine::Vec2 pull) {
    StickmanArcherController* b = body();
    bool left = b && b->transform()->lossyScale().x < 0;
    return left ? getInverseValue(pull) : getValueNormal(pull);
}

namespace {

/// Power of a pull length; equal distances make the power a step at that length.
float powerOf(float length, float minimum, float maximum) {
    if (maximum == minimum) return length >= minimum ? 1.0f : 0.0f;
    // With limits 50 and 250 a pull of 150 has power 0.5; shorter than 50 gives 0 and longer than
    // 250 gives 1.
    return std::clamp((length - minimum) / (maximum - minimum), 0.0f, 1.0f);
}

/// An empty angle range puts every pull at its middle.
float fractionOf(float offset, float width) { return width == 0.0f ? 0.5f : 0.5f + offset / width; }

} // namespace

// The angle is measured from the middle of the allowed range. For -30 to 90 the middle is 30 and
// the width 120, so an offset of 30 gives 0.5 + 0.25 = 0.75. Pulls outside the range are held at
// its ends.
engine::Vec2 DragConsoleController::getValueNormal(engine::Vec2 pull) const {
    float power = powerOf(glm::length(pull), minimumDragDistance, maximumDragDistance);
    float theta = UniversalFunc::vector2ToAngle(pull);
    float c = (minimumAngle + maximumAngle) / 2.0f;
    float w = maximumAngle - minimumAngle;
    float off = UniversalFunc::offsetOfAngle(theta, c);
    float f = fractionOf(off, w);
    if (off >= 0 && std::fabs(f) > 1.0f) f = 1.0f;
    return {power, std::clamp(f, 0.0f, 1.0f)};
}

engine::Vec2 DragConsoleController::getInverseValue(engine::Vec2 pull) const {
    float power = powerOf(glm::length(pull), minimumDragDistance, maximumDragDistance);
    float theta = UniversalFunc::vector2ToAngle(pull);
    float c = 180.0f - (minimumAngle + maximumAngle) / 2.0f;
    // The width is negative on purpose: in the mirror the angles run the other way. For -30 to 90
    // the middle is 150 and the width -120, so an offset of -30 again gives 0.75.
    float w = minimumAngle - maximumAngle;
    float off = UniversalFunc::offsetOfAngle(theta, c);
    float f = fractionOf(off, w);
    if (off < 0 && std::fabs(f) > 1.0f) f = 1.0f;
    return {power, std::clamp(f, 0.0f, 1.0f)};
}

float DragConsoleController::fractionToAngle(float fraction) {
    StickmanArcherController* b = body();
    bool left = b && b->transform()->lossyScale().x < 0;
    if (left) return engine::math::lerp(180.0f - minimumAngle, 180.0f - maximumAngle, fraction);
    return engine::math::lerp(minimumAngle, maximumAngle, fraction);
}

engine::Vec2 DragConsoleController::projectileAcceleration() {
    float scale = 1.0f;
    if (archerCharacter) {
        // Inactive points are left out, so the arrow belongs to a weapon that is shown. The first
        // active point decides alone, and without an arrow there the plain gravity applies.
        for (WeaponGenerator* point : archerCharacter->getComponentsInChildren<WeaponGenerator>(false)) {
            engine::RectTransform* prefab = point->arrowPrefab.get();
            ArrowController* arrow = prefab ? prefab->getComponent<ArrowController>() : nullptr;
            if (arrow) scale = arrow->realGravityScale();
            break;
        }
    }
    return engine::Physics2D::gravity() * scale;
}

// --- Guide --------------------------------------------------------------------------------------

float DragConsoleController::getScreenRatio() {
    engine::Transform* found = UniGOFunc::getParent<RectTransformResizeByAds>(transform());
    // The search hands back its starting transform when it finds no panel. The component test
    // tells that case apart from a control that is itself the panel.
    if (found == transform() && !getComponent<RectTransformResizeByAds>()) {
        if (!missingAdsPanelLogged_)
            engine::Log::warning("Drag control \"" + gameObject()->name() +
                                 "\" lies below no RectTransformResizeByAds panel; the guide assumes a square screen");
        missingAdsPanelLogged_ = true;
        return 1.0f;
    }
    engine::RectTransform* rt = found->gameObject()->rectTransform();
    if (!rt) return 1.0f;
    engine::Vec2 size = rt->rect().size();
    // A panel without height, for example before its layout is done, counts as square instead of
    // dividing by zero.
    if (size.y == 0.0f) return 1.0f;
    return size.x / size.y;
}

void DragConsoleController::updateGuideVector() {
    if (initGuideVectors.empty()) {
        engine::Log::warning("Drag control \"" + gameObject()->name() + "\" has no guide vectors; the guide keeps " +
                             "its current vector");
        return;
    }
    float ratio = getScreenRatio();
    size_t best = 0;
    // Takes the entry with the nearest ratio; on a tie the earlier one stays. For entries 1.33 and
    // 1.78 and a panel ratio of 1.6, the distances are 0.27 and 0.18, so the second wins.
    for (size_t i = 1; i < initGuideVectors.size(); ++i)
        if (std::fabs(initGuideVectors[i].screenRatio - ratio) < std::fabs(initGuideVectors[best].screenRatio - ratio))
            best = i;
    guideVector = initGuideVectors[best].guideVector;
}

void DragConsoleController::UpdateGuideView() {
    StickmanArcherController* b = body();
    BowGuideController* own = b ? b->guide() : nullptr;
    if (!own) return;
    // The copy is made once, on first need, and kept below this control. It starts inactive
    // because setLine takes an inactive guideView as the sign that it still has to be laid out.
    if (!guideView) {
        BowGuideController* clone = engine::instantiate(own, gameObject(), false);
        if (!clone) return;
        clone->gameObject()->setActive(false);
        guideView = clone;
    }
    guideView->transform()->setPosition(own->transform()->position());
}

void DragConsoleController::showContent(bool show) {
    for (engine::RectTransform* rt : {pointer_start.get(), pointer_end.get(), line.get()})
        if (rt) rt->gameObject()->setActive(show);
}

void DragConsoleController::freeze() { showContent(false); }

void DragConsoleController::unFreeze() {
    // A pull released during the freeze has cleared inDrag, so nothing reappears for it.
    if (inDrag) showContent(true);
}

void DragConsoleController::onStickmanArcherDie() {
    onDie.raise();
    dieEvent.raise(archerCharacter.get());
    // Destroying the control comes last, so both events are raised while it and its fighter
    // reference are still in place.
    engine::destroy(gameObject());
}

// The action is taken by value so that the routine owns it across the wait; a reference to the
// caller's temporary would be dangling by the time it runs.
engine::Routine DragConsoleController::endFrameAction(std::function<void()> action) {
    co_await engine::wait::endOfFrame();
    if (action) action();
}

std::vector<engine::GameObject*>
DragConsoleController::getAllChildByName(const std::vector<engine::GameObject*>& objects, const std::string& name,
                                         bool allCorrect) {
    return StickmanStartGenerator::getAllChildByName(objects, name, allCorrect);
}
