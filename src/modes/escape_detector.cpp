#include "modes/escape_detector.h"

#include "platform/core/time.h"
#include "platform/input/input.h"

#include <algorithm>

EscapeDetector* EscapeDetector::top() {
    for (auto it = escapers.rbegin(); it != escapers.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

void EscapeDetector::resetStatics() {
    escapers.clear();
    handledFrame_ = -1;
}

void EscapeDetector::onEnable() {
    removeFromEscapers();
    escapers.emplace_back(this);
    std::stable_sort(escapers.begin(), escapers.end(),
                     [](const engine::Ref<EscapeDetector>& a, const engine::Ref<EscapeDetector>& b) {
                         // Gone detectors sort first; they are dropped at the next removal anyway.
                         int32_t oa = a ? a->invokeOrder : INT32_MIN;
                         int32_t ob = b ? b->invokeOrder : INT32_MIN;
                         return oa < ob;
                     });
}

void EscapeDetector::onDisable() { removeFromEscapers(); }

void EscapeDetector::onDestroy() { removeFromEscapers(); }

void EscapeDetector::removeFromEscapers() {
    std::erase_if(escapers, [this](const engine::Ref<EscapeDetector>& e) { return !e || e.get() == this; });
}

void EscapeDetector::update() {
    if (!engine::Input::getKeyDown(engine::KeyCode::Escape)) return;
    if (top() != this) return;
    // Without this, a listener that closes its own panel would hand the same press to the
    // panel beneath it later in this frame.
    long long frame = engine::Time::frameCount();
    if (handledFrame_ == frame) return;
    handledFrame_ = frame;
    onEscape.raise();
}

void EscapeDetector::reflect(engine::TypeBuilder<EscapeDetector>& t) {
    t.field("onEscape", &EscapeDetector::onEscape);
    t.field("invokeOrder", &EscapeDetector::invokeOrder);
}
