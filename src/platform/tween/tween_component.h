#pragma once
// Base of the tweens authored on objects: the timing options they share. The tween starts in
// start() when `playOnStart` is set (or by play()), targets this object, and ends when the
// component is destroyed (its onKill runs; a move does not snap anywhere).
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween.h"

namespace engine {

class TweenComponent : public Component {
public:
    float duration = 1.0f; // seconds per pass
    Ease ease = Ease::OutQuad;
    /// Passes; -1 forever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f; // seconds
    bool useRealTime = false;
    bool playOnStart = true;

    /// Starts (again) from where the object is now.
    void play();
    void stop() { tween_.kill(); }
    bool isPlaying() const { return tween_.isActive(); }

    void start() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<TweenComponent>& t);

protected:
    virtual Tween makeTween() = 0;

private:
    Tween tween_;
};

} // namespace engine
