#pragma once
// The loading indicator of a fighter's skill: an image whose fill rises from 0 to full over the
// body's loading time, starts again from 0 each time the skill takes effect and empties for good
// when the fighter dies. On a fighter without a skill the indicator's object removes itself.
#include "foundation/tweens/tween_action.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"

class StickmanArcherCharacter;
class StickmanArcherController;

class StickmanSkillViewController : public engine::Component {
public:
    /// The fighter shown; empty until SetArcher.
    engine::Ref<StickmanArcherCharacter> Archer;
    /// Its fill amount shows the loading progress.
    engine::Ref<engine::Image> TopImage;
    /// The running fill tween, or empty.
    engine::Ref<::TweenAction> TweenAction;

    static void reflect(engine::TypeBuilder<StickmanSkillViewController>& t);

    /// Binds the indicator to `archer` and restarts the count.
    void SetArcher(StickmanArcherCharacter* archer);
    /// Restarts the fill from 0 over the body's loading time (game time).
    void ReCount();
    void SetView(float normalized);
    /// Empties the fill and ends the indicator's work (its object stays).
    void destroy();

    void start() override;

private:
    engine::Event<>::Token applyToken_ = 0;
    engine::Ref<StickmanArcherController> listenedBody_;
};
