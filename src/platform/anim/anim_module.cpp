#include "platform/anim/anim_module.h"

#include "platform/render/render_module.h"

#include "platform/anim/active_set.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/effect_drawer.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeletal_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/anim/trail_renderer.h"
#include "platform/assets/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace engine::anim {

void registerTypes(TypeRegistry& registry) {
    registry.add<Animation>("Animation");
    registry.add<Animator>("Animator");
    registry.add<SkeletalAnimation>("SkeletalAnimation");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<TrailRenderer>("TrailRenderer");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<AnimationClip>("AnimationClip");
    registry.add<AnimatorController>("AnimatorController");
    registry.add<SkeletonData>("SkeletonData");
}

namespace {
template <class T, class F>
void forEachLive(F&& fn) {
    for (const Ref<T>& r : ActiveSet<T>::snapshot())
        if (T* c = r.get(); c && c->isActiveAndEnabled()) fn(*c);
}

void advanceAll() {
    float dt = Time::deltaTime();
    float realDt = Time::unscaledDeltaTime();
    forEachLive<Animation>([&](Animation& a) { a.advance(dt); });
    forEachLive<Animator>(
        [&](Animator& a) { a.advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? realDt : dt); });
    forEachLive<SkeletalAnimation>([&](SkeletalAnimation& s) { s.advance(dt); });
    forEachLive<ParticleSystem>([&](ParticleSystem& p) { p.simulate(dt); });
    forEachLive<TrailRenderer>([&](TrailRenderer& t) { t.record(); });
}

void clearAll() {
    ActiveSet<Animation>::clear();
    ActiveSet<Animator>::clear();
    ActiveSet<SkeletalAnimation>::clear();
    ActiveSet<ParticleSystem>::clear();
    ActiveSet<TrailRenderer>::clear();
    ActiveSet<LineRenderer>::clear();
}
} // namespace

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World& world = World::get();
    world.addHook(FramePhase::Animation, advanceAll);
    // Registered after the advance, so effects are drawn as this frame left them.
    world.addHook(FramePhase::Animation, EffectDrawer::drawAll);
    // A picture taken between drawn frames shows the effects as they stand.
    render::addPictureSource(EffectDrawer::submitAll);
    // Components leave their sets in onDisable; a reset also drops whatever a test left behind.
    world.addHook(FramePhase::Reset, clearAll);
    Resources::registerLoader<AnimationClip>({".anim.json"}, [](const LoadRequest& r) -> std::unique_ptr<Object> {
        // Named like every other asset, after the last segment, so the clip player's states
        // take the names clip files are known by ("Stickman/Bow/Idle" plays as "Idle").
        auto slash = r.name.rfind('/');
        return AnimationClip::loadFile(slash == std::string::npos ? r.name : r.name.substr(slash + 1), r.file.string());
    });
    Resources::registerLoader<AnimatorController>({".controller.json"},
                                                  [](const LoadRequest& r) -> std::unique_ptr<Object> {
                                                      return AnimatorController::loadFile(r.name, r.file.string());
                                                  });
    Resources::registerLoader<SkeletonData>({".skeleton.json"}, [](const LoadRequest& r) -> std::unique_ptr<Object> {
        return SkeletonData::loadFile(r.name, r.file.string());
    });
}

} // namespace engine::anim
