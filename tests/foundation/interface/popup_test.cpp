// Popups: the four events in order, opening and closing on real time while the game is paused,
// and a hide animation without its end event still ending hidden.
#include "interface_fixture.h"

#include "foundation/interface/popup.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"

#include <string>
#include <vector>

using namespace ifacetest;

namespace {

// Runs a popup cloned from a resource through showing and hiding, and reads the outcome from its
// recorded events, its active flag, the animator's state name and what a raycast hits. A test
// calls makePopup first, because that sets canvas and hooks the recorders that fill events. After
// that, show() and hide() start a change and stepped frames let the animator carry it out. A frame
// is 1/60 s, so frame counts stand for clip time: 15 frames cover the 0.25 s hide clip built here.
class PopupTest : public InterfaceTest {
protected:
    Canvas* canvas = nullptr;
    std::vector<std::string> events;

    /// The authored popup, cloned under a canvas and left inactive as scenes place it.
    Popup* makePopup() {
        canvas = makeCanvas();
        makeEventSystem();
        Ref<GameObject> templ = Resources::load<GameObject>("UI/DemoPopup");
        EXPECT_TRUE(templ);
        // A gtest ASSERT cannot be used in a function that returns a value, so a missing resource
        // yields null and the caller's ASSERT_NE ends the test.
        if (!templ) return nullptr;
        GameObject* go = instantiate(templ.get(), canvas->gameObject());
        go->setActive(false);
        Popup* popup = go->getComponent<Popup>();
        // The suffix is read at the moment the event fires, which shows on which side of the
        // activation it came: "potentialShow:inactive" is before it, "show:active" after.
        auto note = [this, go](const char* what) {
            events.push_back(std::string(what) + (go->activeInHierarchy() ? ":active" : ":inactive"));
        };
        // Each listener holds its own copy of note, since the local one is gone once makePopup
        // returns.
        popup->popupEvent.onPotentialShow.add([note] { note("potentialShow"); });
        popup->popupEvent.onShow.add([note] { note("show"); });
        popup->popupEvent.onPotentialHide.add([note] { note("potentialHide"); });
        popup->popupEvent.onHide.add([note] { note("hide"); });
        return popup;
    }
    static float panelScale(Popup* popup) {
        return popup->gameObject()->findChild("Panel")->transform()->localScale().x;
    }
    /// A controller like the authored one whose hide clip has no end event.
    static Ref<AnimatorController> controllerWithoutEndEvent() {
        // Resources added by an earlier test may still be registered, so an existing controller is
        // reused instead of being added twice.
        if (auto c = Resources::load<AnimatorController>("Test/PopupNoEndEvent")) return c;
        auto hide = AnimationClip::fromJson("Test/HideNoEndEvent", nlohmann::json::parse(R"({
            "length": 0.25,
            "curves": [{"path": "Panel", "property": "localScale.x", "keys": [[0, 1], [0.25, 0]]},
                       {"path": "Panel", "property": "localScale.y", "keys": [[0, 1], [0.25, 0]]}]})"));
        Resources::add<AnimationClip>("Test/HideNoEndEvent", std::move(hide));
        // The hide state names the clip registered just above. The transition from hide back to
        // show lets a popup reopen halfway through hiding, without passing through hidden.
        auto controller = AnimatorController::fromJson("Test/PopupNoEndEvent", nlohmann::json::parse(R"({
            "parameters": [{"name": "show", "type": "Bool"}],
            "states": [{"name": "hidden", "clip": "UI/Popup/Hidden"}, {"name": "show", "clip": "UI/Popup/Show"},
                       {"name": "hide", "clip": "Test/HideNoEndEvent"}],
            "transitions": [
              {"from": "hidden", "to": "show", "conditions": [{"param": "show", "mode": "If"}]},
              {"from": "hide", "to": "show", "conditions": [{"param": "show", "mode": "If"}]},
              {"from": "show", "to": "hide", "conditions": [{"param": "show", "mode": "IfNot"}]}]})"));
        Resources::add<AnimatorController>("Test/PopupNoEndEvent", std::move(controller));
        // Ownership went to Resources with the move, so the reference is fetched again by name.
        return Resources::load<AnimatorController>("Test/PopupNoEndEvent");
    }
};

} // namespace

TEST_F(PopupTest, OpensAndClosesWhilePausedWithItsFourEventsInOrder) {
    Popup* popup = makePopup();
    ASSERT_NE(popup, nullptr);
    Time::setTimeScale(0.0f);
    GameObject* go = popup->gameObject();
    // Capturing starts before show(), so the later check for a missing warning covers the whole
    // cycle.
    LogCapture log;

    popup->show();
    EXPECT_TRUE(go->activeSelf());
    // Comparing the whole list checks order and number together: an event fired twice would fail
    // here too.
    EXPECT_EQ(events, (std::vector<std::string>{"potentialShow:inactive", "show:active"}));
    frames(30); // 0.5 s of real time, no game time
    EXPECT_EQ(popup->anim()->getCurrentStateName(), "show");
    EXPECT_NEAR(panelScale(popup), 1.0f, 1e-4f);
    // The dimmed backdrop takes the touches while the popup is up.
    Vec2 centre = screenCentre(canvas, go->findChild("Panel/Body"));
    EXPECT_EQ(EventSystem::raycast(centre), go->findChild("Panel"));

    popup->hide();
    // Both hide events fire at once, before the dialog is gone.
    EXPECT_EQ(events, (std::vector<std::string>{"potentialShow:inactive", "show:active", "potentialHide:active",
                                                "hide:active"}));
    EXPECT_TRUE(go->activeSelf());
    // Five frames are about 0.08 s, early enough to catch the popup still in its hide state.
    frames(5);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(popup->anim()->getCurrentStateName(), "hide");
    frames(25);
    EXPECT_FALSE(go->activeSelf()) << "the hide clip's end event deactivates the popup";
    EXPECT_FALSE(log.contains("ended without"));
    EXPECT_EQ(EventSystem::raycast(centre), nullptr);
    EXPECT_EQ(Time::time(), 0.0);

    // It opens again from its hidden pose.
    popup->show();
    // One frame is enough for the animator to change state; the panel's scale needs the longer run
    // below.
    frame();
    EXPECT_EQ(popup->anim()->getCurrentStateName(), "show");
    frames(30);
    EXPECT_NEAR(panelScale(popup), 1.0f, 1e-4f);
}

TEST_F(PopupTest, HideClipWithoutEndEventStillEndsHidden) {
    Popup* popup = makePopup();
    ASSERT_NE(popup, nullptr);
    Ref<AnimatorController> controller = controllerWithoutEndEvent();
    ASSERT_TRUE(controller);
    // The controller is swapped while the popup is still inactive, so opening and closing both run
    // on it.
    popup->anim()->controller = controller;
    GameObject* go = popup->gameObject();
    Vec2 centre = screenCentre(canvas, go->findChild("Panel/Body"));
    Time::setTimeScale(0.0f);

    popup->show();
    frames(30);
    ASSERT_EQ(EventSystem::raycast(centre), go->findChild("Panel"));
    LogCapture log;
    popup->hide();
    // Ten frames are about 0.17 s of the 0.25 s clip. The next ten bring it to about 0.33 s, past
    // the clip's end.
    frames(10);
    EXPECT_TRUE(go->activeSelf()) << "still playing its hide clip";
    frames(10);
    EXPECT_FALSE(go->activeSelf());
    // The warning shows that the popup closed by its fallback and not through an end event.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "ended without calling fullyHide"));
    EXPECT_EQ(EventSystem::raycast(centre), nullptr) << "no invisible popup over the screen";
}

TEST_F(PopupTest, ShownAgainWhileHidingStaysOpen) {
    Popup* popup = makePopup();
    ASSERT_NE(popup, nullptr);
    popup->anim()->controller = controllerWithoutEndEvent();
    GameObject* go = popup->gameObject();
    popup->show();
    frames(30);
    popup->hide();
    // The hide is interrupted about 0.08 s into its 0.25 s clip.
    frames(5);
    popup->show();
    // Forty frames are about 0.67 s, well past the point where the abandoned hide would have
    // ended, so a leftover deactivation would show up here.
    frames(40);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(popup->anim()->getCurrentStateName(), "show");
    EXPECT_NEAR(panelScale(popup), 1.0f, 1e-4f);
}

TEST_F(PopupTest, EndMethodsDeactivateOrDestroy) {
    Popup* popup = makePopup();
    ASSERT_NE(popup, nullptr);
    // A Ref turns false once its object is destroyed, which the last check on go relies on; a raw
    // pointer would dangle.
    Ref<GameObject> go(popup->gameObject());
    popup->show();
    frame();
    // Animation events reach the end methods by name.
    const TypeInfo* type = TypeRegistry::instance().find("Popup");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->invoke(popup, "fullyHide"));
    EXPECT_FALSE(go->activeSelf());
    popup->show();
    EXPECT_TRUE(type->invoke(popup, "fullyDestroy"));
    // The destruction is checked only after a frame has passed, while fullyHide above had to take
    // effect within the call.
    frame();
    EXPECT_FALSE(go);

    // Without an animator a popup shows and hides at once instead of staying up.
    GameObject* bare = GameObject::create("Bare", canvas->gameObject(), true);
    bare->setActive(false);
    auto* plain = bare->addComponent<Popup>();
    // No frame is stepped between these calls and their checks, so both changes must happen inside
    // show() and hide() themselves.
    plain->show();
    EXPECT_TRUE(bare->activeSelf());
    plain->hide();
    EXPECT_FALSE(bare->activeSelf());
}
