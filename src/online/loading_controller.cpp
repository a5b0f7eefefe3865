/*
 * Runs one tween whose value goes straight into the image's fill amount; start and a later reset
 * take the same path.
 */
#include "online/loading_controller.h"

#include "foundation/tweens/tween_action.h"

void LoadingController::start() { ResetCount(); }

void LoadingController::ResetCount() {
    // The old tween goes first, or two of them would write the fill amount in turn.
    if (tweenAction) engine::destroy(tweenAction.get());
    // The tween's lambda tests this Ref, so a step after the component is gone does nothing.
    engine::Ref<LoadingController> self(this);
    tweenAction = TweenAction::addTweenAction(
                      gameObject(),
                      [self](float value) {
                          if (self) self->SetValue(value);
                      },
                      {0.0f, 1.0f}, kFillSeconds)
                      ->ignoreTimeScale(true);
}

void LoadingController::SetValue(float normalizedTime) {
    if (Image) Image->fillAmount = normalizedTime;
}

void LoadingController::reflect(engine::TypeBuilder<LoadingController>& t) {
    t.field("Image", &LoadingController::Image);
    t.method("ResetCount", &LoadingController::ResetCount);
    t.method("SetValue", &LoadingController::SetValue);
}
