/*
 * Checks the animator's state machine, the skeletal tracks and the particle, trail and line
 * components by stepping the world for a known time and comparing states, events and values. The
 * state machine tests share one popup controller, whose clips are put into Resources before its
 * JSON is read, because the states refer to clips by name. Parameters set on an animator take
 * effect in the next step, while a direct play switches at once. Clip events travel from the
 * animator to a receiver component by method name, and the receiver's journal shows what ran.
 */
#include "anim_test_support.h"

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeletal_animation.h"
#include "platform/anim/trail_renderer.h"

using namespace engine;
using namespace animtest;

namespace {

class AnimatorTest : public AnimFixture {
protected:
    // A popup machine: hidden -> show on "show"; show -> bounce on the "hit" trigger and back at
    // the bounce's end; show -> hide when "show" clears; the hide clip calls fullyHide at its end.
    std::unique_ptr<AnimatorController> popupController() {
        // The empty path means the animated object itself, so the tests can read the result from
        // the popup's own scale.
        AnimationClip* show = linearClip("Popup/Show", "", AnimatedProperty::LocalScaleX, 0, 1, 0.25f);
        AnimationClip* bounce = linearClip("Popup/Bounce", "", AnimatedProperty::LocalScaleY, 1, 2, 0.5f);
        AnimationClip* hide = linearClip("Popup/Hide", "", AnimatedProperty::LocalScaleX, 1, 0, 0.25f);
        // Placed exactly at the clip's end, so it must fire even though the clip stops there.
        hide->addEvent({0.25f, "fullyHide", {}});
        // An event at time 0 is easily missed when playback starts. Its argument 2 reaches
        // hit(int) and is recorded as "hit2".
        bounce->addEvent({0.0f, "hit", ConstArg(2)});
        // The controller looks clips up by resource name.
        Resources::add<AnimationClip>("Popup/Show", cloneOf(show));
        Resources::add<AnimationClip>("Popup/Bounce", cloneOf(bounce));
        Resources::add<AnimationClip>("Popup/Hide", cloneOf(hide));
        // Captures only the loading, so the expected message about the unknown state is checked
        // here and does not count in a test's own capture.
        LogCapture log;
        // Six transitions are listed, and the last names a state that does not exist. Loading must
        // drop that one with a message and keep the other five.
        auto ctl = AnimatorController::fromJson("Popup", nlohmann::json::parse(R"({
            "parameters": [{"name": "show", "type": "Bool"}, {"name": "hit", "type": "Trigger"}],
            "states": [{"name": "hidden"}, {"name": "show", "clip": "Popup/Show"},
                       {"name": "bounce", "clip": "Popup/Bounce", "speed": 2},
                       {"name": "hide", "clip": "Popup/Hide"}],
            "defaultState": "hidden",
            "transitions": [
                {"from": "hidden", "to": "show", "conditions": [{"param": "show", "mode": "If"}]},
                {"from": "show", "to": "bounce", "conditions": [{"param": "hit", "mode": "If"}]},
                {"from": "bounce", "to": "show", "hasExitTime": true, "exitTime": 1},
                {"from": "show", "to": "hide", "conditions": [{"param": "show", "mode": "IfNot"}]},
                {"from": "hide", "to": "show", "conditions": [{"param": "show", "mode": "If"}]},
                {"from": "hide", "to": "nowhere", "conditions": [{"param": "show", "mode": "If"}]}
            ]})"));
        EXPECT_TRUE(log.contains("nowhere"));
        return ctl;
    }
    // Resources takes ownership of what it is given, while the fixture keeps owning the source
    // clip, so each needs its own object. The fields are copied one by one: a field added to the
    // clip that matters to playback has to be added here too.
    static std::unique_ptr<AnimationClip> cloneOf(const AnimationClip* c) {
        auto copy = std::make_unique<AnimationClip>(c->name());
        copy->length = c->length;
        copy->wrapMode = c->wrapMode;
        copy->bindings = c->bindings;
        copy->events = c->events;
        return copy;
    }
};

TEST_F(AnimatorTest, BoolsAndTriggersDriveStatesAndTheHideEventCallsByName) {
    auto ctl = popupController();
    ASSERT_EQ(ctl->states.size(), 4u);
    ASSERT_EQ(ctl->transitions.size(), 5u) << "the transition to an unknown state is skipped";
    GameObject* popup = GameObject::create("Popup");
    auto* receiver = popup->addComponent<EventReceiver>();
    auto* animator = popup->addComponent<Animator>();
    animator->controller = ctl.get();

    // The first step enters the default state; with "show" still false nothing leads out of it.
    World::get().step(1 / 60.f);
    EXPECT_EQ(animator->getCurrentStateName(), "hidden");
    animator->setBool("show", true);
    World::get().step(1 / 60.f);
    EXPECT_EQ(animator->getCurrentStateName(), "show");
    // Longer than the 0.25 s clip, which plays once and must hold its last value of 1.
    World::get().stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 1.0f);

    animator->setTrigger("hit");
    World::get().step(1 / 60.f);
    EXPECT_EQ(animator->getCurrentStateName(), "bounce");
    // The step before only made the transition. The bounce clip first advances in this one, and
    // its event at 0 fires.
    World::get().step(1 / 60.f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"hit2"})) << "event at 0 fires on the first step";
    World::get().stepSeconds(0.3f); // bounce runs at speed 2: 0.25 s long
    EXPECT_EQ(animator->getCurrentStateName(), "show") << "exit time brought it back; the trigger was used up";
    // A trigger that was still set would send the popup from "show" into "bounce" again during
    // this time.
    World::get().stepSeconds(0.1f);
    EXPECT_EQ(animator->getCurrentStateName(), "show");

    animator->setBool("show", false);
    World::get().step(1 / 60.f);
    EXPECT_EQ(animator->getCurrentStateName(), "hide");
    // The hide clip ends after 0.25 s and its event deactivates the popup, so the animator's own
    // object is switched off while the animator is running it.
    World::get().stepSeconds(0.4f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"hit2", "fullyHide"}));
    EXPECT_FALSE(popup->activeSelf());

    // Shown again: the machine starts over from the default state.
    popup->setActive(true);
    EXPECT_EQ(animator->getCurrentStateName(), "hidden");
    // Deactivating resets the parameters together with the state, so a caller has to set "show"
    // again after activating the popup.
    EXPECT_FALSE(animator->getBool("show"));
    animator->setBool("show", true);
    World::get().step(1 / 60.f);
    EXPECT_EQ(animator->getCurrentStateName(), "show");

    LogCapture log;
    animator->setBool("missing", true);
    animator->setTrigger("missing");
    // The two calls go through different methods but name the same parameter, and together they
    // give one warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "a missing parameter is ignored, warned about once";
    // Goes straight to the state without a transition or a step, even though "show" is still true.
    animator->play("hide");
    EXPECT_EQ(animator->getCurrentStateName(), "hide");
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
    auto ctl = popupController();
    GameObject* a = GameObject::create("RealTime");
    GameObject* b = GameObject::create("GameTime");
    auto* real = a->addComponent<Animator>();
    auto* game = b->addComponent<Animator>();
    real->controller = ctl.get();
    game->controller = ctl.get();
    real->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::setTimeScale(0);
    for (Animator* an : {real, game}) {
        // Needed beside the direct play: with "show" false, the transition from "show" to "hide"
        // would take the animator out of the state.
        an->setBool("show", true);
        an->play("show");
    }
    World::get().stepFrames(9); // 0.15 s of real time
    // 0.15 s of the 0.25 s clip is 0.6. The scale runs linearly from 0 to 1, so it reads 0.6 as
    // well.
    EXPECT_NEAR(real->getCurrentNormalizedTime(), 0.6f, 1e-3f);
    EXPECT_NEAR(a->transform()->localScale().x, 0.6f, 1e-3f);
    // This animator follows game time, which stands still at scale 0, so it stays at the start of
    // the clip.
    EXPECT_FLOAT_EQ(game->getCurrentNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, SkeletalTracksRaiseStartEventCompleteAndEnd) {
    auto data = SkeletonData::fromJson("Hero", nlohmann::json::parse(R"({"animations": {
        "idle": {"duration": 1.0, "events": [{"time": 0.5, "name": "step"}]},
        "jump": {"duration": 0.5}, "bad": {}}})"));
    // "bad" has no duration and is left out; the two usable animations still load.
    EXPECT_EQ(data->animations.size(), 2u);
    GameObject* go = GameObject::create("Hero");
    auto* skel = go->addComponent<SkeletalAnimation>();
    skel->skeletonData = data.get();
    std::vector<std::string> seen;
    skel->onStart.add([&](TrackEntry* e) { seen.push_back("start " + e->animationName); });
    skel->onComplete.add([&](TrackEntry* e) { seen.push_back("complete " + e->animationName); });
    skel->onEnd.add([&](TrackEntry* e) { seen.push_back("end " + e->animationName); });
    skel->onEvent.add([&](TrackEntry*, const SkeletonData::EventData& ev) { seen.push_back("event " + ev.name); });

    auto idle = skel->setAnimation(0, "idle", true);
    ASSERT_TRUE(idle);
    // Queued behind a looping animation: the idle does not loop on, but gives way at the end of
    // its current pass.
    skel->addAnimation(0, "jump", false);
    // An unknown name returns null and leaves the track alone; otherwise an extra end or start
    // would show up in the list below.
    EXPECT_EQ(skel->setAnimation(0, "nothing", true), nullptr);
    // Covers the whole 1 s idle with its event at 0.5 s and leaves the jump 0.25 s in. The next
    // 0.5 s carries the jump past its 0.5 s length.
    World::get().stepSeconds(1.25f);
    World::get().stepSeconds(0.5f);
    // The jump has completed but not ended: with nothing queued behind it, it stays on the track
    // until the track is cleared.
    EXPECT_EQ(seen, (std::vector<std::string>{"start idle", "event step", "complete idle", "end idle", "start jump",
                                              "complete jump"}));
    skel->timeScale = 2;
    skel->clearTrack(0);
    EXPECT_EQ(seen.back(), "end jump");
    EXPECT_FALSE(skel->current(0));
}

TEST_F(AnimatorTest, ParticlesTrailsAndLinesKeepTheirState) {
    GameObject* burst = GameObject::create("Blood");
    auto* ps = burst->addComponent<ParticleSystem>();
    // Stopped while the settings change, so the run that is measured starts with all of them in
    // place.
    ps->stop();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 1.0f;
    ps->emission.rateOverTime = 20;
    ps->play();
    World::get().stepSeconds(0.5f);
    EXPECT_FALSE(ps->isPlaying()) << "a non-looping system stops emitting after its duration";
    // 20 per second for 0.5 s makes 10, with one either way for frame timing. None has died yet,
    // since each lives 1 s.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    // Playing means still emitting, while alive also covers particles that are left. After 1.1 s
    // more, even the last one emitted is past its 1 s.
    EXPECT_TRUE(ps->isAlive());
    World::get().stepSeconds(1.1f);
    EXPECT_FALSE(ps->isAlive());

    GameObject* arrow = GameObject::create("Arrow");
    auto* trail = arrow->addComponent<TrailRenderer>();
    // Points are laid 0.1 s apart, so the ages kept are 0 to 0.5 s, six in all. Setting the limit
    // halfway between two points keeps rounding from changing the count.
    trail->time = 0.55f;
    for (int i = 0; i < 10; ++i) {
        arrow->transform()->setPosition({float(i), 0, 0});
        World::get().step(0.1f);
    }
    EXPECT_EQ(trail->positionCount(), 6) << "points older than 0.5 s drop off";
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);

    auto* line = GameObject::create("Aim")->addComponent<LineRenderer>();
    line->setPositionCount(3);
    line->setPosition(2, {1, 2, 3});
    LogCapture log;
    // Three positions allow the indexes 0 to 2. Writing to 3 is ignored with a message; it neither
    // grows the line nor changes the last point.
    line->setPosition(3, {9, 9, 9});
    EXPECT_EQ(line->getPosition(2), Vec3(1, 2, 3));
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_TRUE(log.contains("outside"));
}

} // namespace
