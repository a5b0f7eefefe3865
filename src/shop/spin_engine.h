#pragma once
// The prize wheel's motion. A turn is chosen before the wheel moves: the authored motion (a
// sequence of eased parts, `totalDistance` degrees in all) is stretched in time and distance so
// that it ends inside the chosen segment, then played on the wheel's z angle. While idle the
// wheel runs `onCompleted` once (the winner highlight).
//
// The segment art sits so that segment i is under the pointer when the wheel stands at
// slot * i + `totalDistance` degrees (slot = 360 / `divideNumber`).
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"
#include "platform/core/core.h"

#include <functional>
#include <vector>

class SpinEngine : public engine::Component {
public:
    /// One eased part of the motion.
    struct Curve {
        /// Seconds.
        float duration = 0.0f;
        /// Degrees covered by the part.
        float distance = 0.0f;
        /// Normalised progress (0 to 1) over normalised time (0 to 1).
        engine::AnimationCurve curve;

        /// Degrees covered `time` seconds into the part.
        float getDistance(float time) const;
        static void reflect(engine::TypeBuilder<Curve>& t);
    };
    /// The parts of a motion, played one after the other.
    struct SequenceCurve {
        std::vector<Curve> curves;

        /// Degrees covered `time` seconds into the motion; all of them past its end.
        float getDistance(float time) const;
        static void reflect(engine::TypeBuilder<SequenceCurve>& t);
    };

    /// Degrees of the authored motion, summed when the wheel is created.
    float totalDistance = 0.0f;
    /// Segments on the wheel.
    int divideNumber = 10;
    /// The motion played; each turn replaces it with a stretched copy of `backupCurve`.
    SequenceCurve curve;
    /// The winner highlight, shown over the segment when a turn to a segment ends.
    engine::Ref<engine::Transform> mark;
    /// Authored; nothing reads it.
    engine::Ref<engine::Animator> lightAnim;
    /// The authored motion, copied when the wheel is created.
    SequenceCurve backupCurve;
    /// Seconds since the current turn began.
    float time = 1.0f;
    /// The wheel's z angle (degrees) when the turn began.
    float angleOffset = 0.0f;
    /// Seconds the current turn lasts.
    float duration = 0.0f;
    /// Segment weights, by segment index.
    std::vector<float> divideRatio{20, 20, 17, 10, 8, 8, 6, 4, 2, 5};
    /// Runs once when a turn ends.
    std::function<void()> onCompleted = [] {};

    /// No turn runs.
    bool isSpinAvailable() const { return time > duration; }

    /// A segment drawn by weight; ties on a border go to the earlier segment.
    static int getRandomIndex(const std::vector<float>& ratio);
    int getRandomIndex() const { return getRandomIndex(divideRatio); }
    /// The segment a draw of `r` (0 to the sum of the weights) lands on; the last one when the
    /// draw lies past every segment.
    static int indexAt(const std::vector<float>& ratio, float r);

    /// Starts a turn that stops inside segment `index`; its length in seconds, or 0 (and
    /// nothing starts) while a turn runs.
    float spinIndex(int index);
    /// Starts a turn of `totalDistance` + `offsetAngle` degrees; its length, or 0 while a turn runs.
    float spinAngle(float offsetAngle);
    /// Multiplies every part's duration by `timeScale` and distance by `distanceScale`.
    static void Scale(SequenceCurve& sequence, float timeScale, float distanceScale);

    void awake() override;
    void update() override;

    static void reflect(engine::TypeBuilder<SpinEngine>& t);
};
