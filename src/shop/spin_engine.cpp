/*
 * Plays the authored motion stretched so that the wheel stops in a chosen segment. spinIndex works
 * out the extra angle from where the wheel stands, and spinAngle scales a fresh copy of the motion
 * and resets the clock. update then moves the wheel until time exceeds duration, which is also the
 * idle test, and runs onCompleted. awake has to come first, because it fills totalDistance and
 * backupCurve.
 */
#include "shop/spin_engine.h"

#include "platform/core/random.h"

#include <numeric>
#include <string>

float SpinEngine::Curve::getDistance(float t) const {
    // A part without length covers its distance at once; this also avoids a division by zero.
    if (duration <= 0.0f) return distance;
    return distance * curve.evaluate(t / duration);
}

float SpinEngine::SequenceCurve::getDistance(float t) const {
    float start = 0.0f;
    float sum = 0.0f;
    for (const Curve& part : curves) {
        // With parts of 2 s for 90 degrees and 3 s for 180, t = 3 skips the first part and returns
        // 90 plus the second part's progress at 1 s. A time exactly on a border belongs to the
        // later part.
        if (start + part.duration > t) return sum + part.getDistance(t - start);
        sum += part.distance;
        start += part.duration;
    }
    return sum;
}

void SpinEngine::awake() {
    totalDistance = 0.0f;
    for (const Curve& part : curve.curves) totalDistance += part.distance;
    // Copied before any turn has stretched curve.
    backupCurve = curve;
    if (totalDistance <= 0.0f)
        engine::Log::error("SpinEngine on \"" + gameObject()->name() +
                           "\": the motion covers no distance; the wheel turns only by the offset of each spin");
    if (divideNumber <= 0) {
        engine::Log::error("SpinEngine on \"" + gameObject()->name() + "\": " + std::to_string(divideNumber) +
                           " segments; using 10");
        divideNumber = 10;
    }
}

// With weights 20, 20, 17 a draw of 30 lies between 20 and 40 and gives 1, while exactly 20 gives
// 0. The last index catches a draw that rounding puts past the sum. An empty list would give -1,
// so getRandomIndex handles that case before calling.
int SpinEngine::indexAt(const std::vector<float>& ratio, float r) {
    float acc = 0.0f;
    for (size_t i = 0; i < ratio.size(); ++i) {
        if (acc <= r && r <= acc + ratio[i]) return static_cast<int>(i);
        acc += ratio[i];
    }
    return static_cast<int>(ratio.size()) - 1;
}

int SpinEngine::getRandomIndex(const std::vector<float>& ratio) {
    if (ratio.empty()) {
        engine::Log::error("SpinEngine: no segment weights; segment 0 wins");
        return 0;
    }
    // The draw spans the actual sum, so the weights need not add up to 100.
    const float total = std::accumulate(ratio.begin(), ratio.end(), 0.0f);
    return indexAt(ratio, engine::Random::range(0.0f, total));
}

float SpinEngine::spinIndex(int index) {
    if (!isSpinAvailable()) return 0.0f;
    if (mark) mark->gameObject()->setActive(false);
    // Keeps the stop away from the borders: with slots of 36 degrees it lies within 7.2 degrees of
    // the segment's centre.
    const float j = engine::Random::range(0.3f, 0.7f);
    const float slot = 360.0f / static_cast<float>(divideNumber);
    const float z = transform()->localEulerAngles().z;
    float target = slot * (static_cast<float>(index) + j) - slot * 0.5f - z;
    // Takes the shorter way round, so the motion is stretched less: 324 becomes -36, the same
    // stopping place.
    if (target > 180.0f) target -= 360.0f;
    else if (target < -180.0f) target += 360.0f;
    const float length = spinAngle(target);
    engine::Ref<SpinEngine> self(this);
    onCompleted = [self, slot, index] {
        if (!self || !self->mark) return;
        self->mark->setLocalEulerAngles({0.0f, 0.0f, -slot * static_cast<float>(index)});
        self->mark->gameObject()->setActive(true);
    };
    return length;
}

float SpinEngine::spinAngle(float offsetAngle) {
    if (!isSpinAvailable()) return 0.0f;
    // A motion that covers nothing cannot be stretched; it then turns by the offset at once.
    const float s = totalDistance > 0.0f ? (totalDistance + offsetAngle) / totalDistance : 1.0f;
    // Each turn scales the authored motion; scaling the last turn's copy would let the factors
    // pile up.
    curve = backupCurve;
    Scale(curve, s, s);
    time = 0.0f;
    angleOffset = transform()->localEulerAngles().z + (totalDistance > 0.0f ? 0.0f : offsetAngle);
    duration = 0.0f;
    for (const Curve& part : curve.curves) duration += part.duration;
    return duration;
}

// The easing curves work on normalised values, so they need no change.
void SpinEngine::Scale(SequenceCurve& sequence, float timeScale, float distanceScale) {
    for (Curve& part : sequence.curves) {
        part.duration *= timeScale;
        part.distance *= distanceScale;
    }
}

void SpinEngine::update() {
    if (isSpinAvailable()) {
        if (onCompleted) {
            // Cleared first: the action may start the next turn.
            std::function<void()> done = std::move(onCompleted);
            onCompleted = nullptr;
            done();
        }
        return;
    }
    // The step that takes time past duration still sets the angle, and getDistance then returns
    // the full sum, so the wheel ends exactly on its target. onCompleted waits for the next
    // update.
    time += engine::Time::deltaTime();
    transform()->setLocalEulerAngles({0.0f, 0.0f, angleOffset + curve.getDistance(time)});
}

void SpinEngine::Curve::reflect(engine::TypeBuilder<Curve>& t) {
    t.field("duration", &Curve::duration);
    t.field("distance", &Curve::distance);
    t.field("curve", &Curve::curve);
}

void SpinEngine::SequenceCurve::reflect(engine::TypeBuilder<SequenceCurve>& t) {
    t.field("curves", &SequenceCurve::curves);
}

void SpinEngine::reflect(engine::TypeBuilder<SpinEngine>& t) {
    t.field("totalDistance", &SpinEngine::totalDistance);
    t.field("divideNumber", &SpinEngine::divideNumber);
    t.field("curve", &SpinEngine::curve);
    t.field("mark", &SpinEngine::mark);
    t.field("lightAnim", &SpinEngine::lightAnim);
    t.field("backupCurve", &SpinEngine::backupCurve);
    t.field("time", &SpinEngine::time);
    t.field("angleOffset", &SpinEngine::angleOffset);
    t.field("duration", &SpinEngine::duration);
    t.field("divideRatio", &SpinEngine::divideRatio);
}
