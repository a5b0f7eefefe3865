/*
 * Draws a launch path as a row of dots. preview switches the object on, gets its dots from dots(),
 * which reuses or rebuilds the set, and then places, scales and tints each one. showGuide and
 * hideGuide only forward to preview and hide.
 */
#include "combat/control/bow_guide_controller.h"

#include "platform/render/sprite_renderer.h"

#include "platform/ui/graphic.h"
#include <algorithm>

void BowGuideController::reflect(engine::TypeBuilder<BowGuideController>& t) {
    t.field("dotPrefab", &BowGuideController::dotPrefab);
    t.field("numberOfDot", &BowGuideController::numberOfDot);
    t.field("previewTime", &BowGuideController::previewTime);
    t.field("scaleCurve", &BowGuideController::scaleCurve);
    t.field("colorCurve", &BowGuideController::colorCurve);
    t.field("_dots", &BowGuideController::_dots);
    t.method("hide", &BowGuideController::hide);
    t.method("hideGuide", &BowGuideController::hideGuide);
}

const std::vector<engine::Ref<engine::Transform>>& BowGuideController::dots() {
    // One destroyed dot or a changed numberOfDot is enough to have a whole new set made. Without a
    // template the stored list is empty, so the next call tries again.
    bool usable = static_cast<int32_t>(_dots.size()) == numberOfDot &&
                  std::all_of(_dots.begin(), _dots.end(), [](const auto& d) { return static_cast<bool>(d); });
    if (usable) return _dots;
    // Dots of an earlier array stay where they are; only the new set is laid out.
    std::vector<engine::Ref<engine::Transform>> made;
    if (!dotPrefab) {
        engine::Log::error("Trajectory preview \"" + gameObject()->name() + "\" has no dot template");
    } else {
        for (int32_t i = 0; i < numberOfDot; ++i) {
            engine::GameObject* clone = engine::instantiate(dotPrefab->gameObject(), gameObject(), false);
            clone->setActive(true);
            made.emplace_back(clone->transform());
        }
    }
    _dots = std::move(made);
    return _dots;
}

void BowGuideController::preview(engine::Vec2 velocity, engine::Vec2 acceleration, engine::Color color) {
    if (!gameObject()->activeInHierarchy()) gameObject()->setActive(true);
    // One dot would make the divisor below zero. The flag keeps the error to one log entry, since
    // preview can be called again and again during a drag.
    if (numberOfDot < 2) {
        if (!badCountLogged_)
            engine::Log::error("Trajectory preview \"" + gameObject()->name() +
                               "\" needs at least 2 dots; it draws none");
        badCountLogged_ = true;
        return;
    }
    const auto& list = dots();
    engine::Vec3 p = transform()->position();
    const float last = static_cast<float>(numberOfDot - 1);
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Transform* dot = list[i].get();
        if (!dot) continue;
        // With 10 dots and a previewTime of 1, dot 3 stands at about 0.33 seconds and dot 9 at 1.
        // For velocity (6, 0) and acceleration (0, -9), dot 9 lies 6 to the right and 4.5 below
        // the start.
        float t = previewTime / last * static_cast<float>(i);
        dot->setPosition(p + engine::Vec3(velocity.x * t + 0.5f * acceleration.x * t * t,
                                          velocity.y * t + 0.5f * acceleration.y * t * t, 0));
        float u = static_cast<float>(i) / last;
        float s = scaleCurve.evaluate(u);
        dot->setLocalScale({s, s, s});
        // The curve scales the caller's alpha instead of replacing it, so a half transparent
        // colour stays at most half opaque while the curve is within 1.
        engine::Color tint(color.r, color.g, color.b, colorCurve.evaluate(u) * color.a);
        // The same preview serves world sprites and canvas graphics; the sprite is preferred when
        // a dot has both.
        if (auto* sprite = dot->getComponentInChildren<engine::SpriteRenderer>(true)) sprite->color = tint;
        else if (auto* graphic = dot->getComponentInChildren<engine::Graphic>(true)) graphic->color = tint;
    }
}

void BowGuideController::hide() { gameObject()->setActive(false); }

void BowGuideController::showGuide(engine::Vec2 velocity, engine::Vec2 acceleration, engine::Color color) {
    preview(velocity, acceleration, color);
}

void BowGuideController::hideGuide() { hide(); }
