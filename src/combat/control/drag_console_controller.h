#pragma once
// The player's shooting control: a rectangle on the duel canvas. A touch goes down inside it, the
// finger pulls back, and the pull reversed is the shot: its direction picks the bow angle inside
// [minimumAngle, maximumAngle] (mirrored for a left-facing fighter), its length between
// minimumDragDistance and maximumDragDistance the power. While pulling it draws two pointers and
// a line, bends the bow and, while the tutorial's aiming guide is on, snaps a pull close to the
// prescribed guide vector onto it and shows dotted previews. Releasing raises onShootable, which
// the fighter body turns into a shot. It also reports its fighter's death and then removes itself.
//
// Positions are in the control's local space unless a name says world; lengths in canvas units;
// angles in degrees counter-clockwise from +x.
#include "combat/control/bow_guide_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/input/input.h"

#include <functional>
#include <string>
#include <vector>

class StickmanUpdater;
class StickmanArcherCharacter;
class StickmanArcherController;

class DragConsoleController : public engine::Component {
public:
    /// (force, angle, destination). A force of -1 cancels; a NaN destination launches at `force`.
    using ShotEvent = engine::Event<float, float, engine::Vec3>;
    /// True when the released pull was exactly the guide vector while the guide was on.
    using PerfectShot = engine::Event<bool>;
    /// (power 0..1, angle fraction 0..1).
    using DSingleEvent = engine::Event<float, float>;
    using StickmanDieEvent = engine::Event<StickmanArcherCharacter*>;

    /// The guide vector prescribed for screens of one shape.
    struct GuideVector {
        /// Width / height.
        float screenRatio = 0.0f;
        engine::Vec2 guideVector{0, 0};
        static void reflect(engine::TypeBuilder<GuideVector>& t);
    };

    // Fields, in the order the scene data knows them.
    /// Pull length from which a release shoots and power starts to rise.
    float minimumDragDistance = 20.0f;
    /// Pull length of full power; also the clamp of the pull while the guide is on.
    float maximumDragDistance = 25.0f;
    float minimumAngle = -50.1f;
    float maximumAngle = 49.9f;
    /// Force at power 0; the force runs from minForce to minForce + maxForce.
    float minForce = 200.0f;
    float maxForce = 400.0f;
    engine::Vec2 guideVector{0, 0};
    std::vector<GuideVector> initGuideVectors;
    /// Snap tolerance of the pull length.
    float guideMagnitudeRange = 0.0f;
    /// Snap tolerance of the pull angle, degrees.
    float guideAngleRange = 0.0f;
    bool flipStickman = false;
    ShotEvent onShootable;
    PerfectShot onPerfectGuideShot;
    DSingleEvent onDragging;
    StickmanDieEvent dieEvent;
    engine::Event<> onDie;
    engine::Ref<StickmanUpdater> stickman;
    engine::Ref<StickmanArcherCharacter> archerCharacter;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> pointer_start;
    engine::Ref<engine::RectTransform> pointer_end;
    engine::Ref<engine::RectTransform> line;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioClip> aiming;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<BowGuideController> guideView;
    /// The tutorial's aiming guide is on.
    bool showGuide = false;
    engine::Ref<StickmanArcherCharacter> rival;
    int32_t fingerID = -1;
    bool inDrag = false;
    engine::Vec2 startPosition{0, 0};

    static void reflect(engine::TypeBuilder<DragConsoleController>& t);

    // Pointer events (bound by name in the interface data).
    void startDrag();
    void Dragging();
    void stopDrag();
    void _startDrag();
    void _Dragging();
    void _stopDrag();
    // The same with a position in the control's local space.
    void startDrag(engine::Vec2 position);
    void Dragging(engine::Vec2 position);
    void stopDrag(engine::Vec2 position);

    /// Draws the pull from `start` to `stop` and drives the bow.
    void setLine(engine::Vec2 start, engine::Vec2 stop);
    /// (power, angle fraction) of a pull for the fighter's facing.
    engine::Vec2 getValue(engine::Vec2 pull);
    engine::Vec2 getValueNormal(engine::Vec2 pull) const;
    engine::Vec2 getInverseValue(engine::Vec2 pull) const;
    /// The pull clamped to maximumDragDistance and snapped onto guideVector within tolerance.
    engine::Vec2 dragVectorToGuideVector(engine::Vec2 pull) const;
    void updateGuideVector();
    /// Width / height of the nearest RectTransformResizeByAds ancestor's rectangle; 1 without one.
    float getScreenRatio();
    void UpdateGuideView();
    void showContent(bool show);
    void freeze();
    void unFreeze();
    void onStickmanArcherDie();
    /// The mouse position as a world point.
    engine::Vec2 mousePosition();
    /// The first current touch of that finger; else one whose position is NaN.
    static engine::Touch getTouch(int32_t id);
    engine::Routine endFrameAction(std::function<void()> action);
    static std::vector<engine::GameObject*> getAllChildByName(const std::vector<engine::GameObject*>& objects,
                                                              const std::string& name, bool allCorrect);

    void awake() override;
    void start() override;

private:
    StickmanArcherController* body();
    /// The finger of the current pull is still on the screen.
    bool fingerStillDown() const;
    bool fighterFrozen();
    /// Shot angle in degrees of an angle fraction, for the fighter's facing.
    float fractionToAngle(float fraction);
    /// Physics gravity times the real gravity scale of the fighter's projectile.
    engine::Vec2 projectileAcceleration();
    /// A screen point (pixels) as a point of the control's local space.
    engine::Vec2 screenToLocal(engine::Vec2 screen);
    /// A screen point onto the plane of the control's canvas.
    engine::Vec3 screenToWorld(engine::Vec2 screen);
    engine::Vec2 pointerLocalPosition();
    bool missingAdsPanelLogged_ = false;
};
