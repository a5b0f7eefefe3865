// Bouncing buttons: press bounce and click sound, click on release over the button only, a drag
// in a scroll view taking the click away, disabled buttons, and the own pointer test.
#include "interface_fixture.h"

#include "foundation/interface/button_lurch_controller.h"
#include "platform/ui/scroll_rect.h"

using namespace ifacetest;

namespace {

// The buttons made by one test share the two counters, so a test with several buttons checks
// running totals. GoogleTest builds a new fixture object for each test, which starts them at zero.
class ButtonTest : public InterfaceTest {
protected:
    Canvas* canvas = nullptr;
    int touched = 0, clicked = 0;

    ButtonLurchController* makeButton(GameObject* parent, Vec2 centre, bool pointerEvents = true) {
        GameObject* go = makeRect(parent, "Button", centre, {200, 100});
        // Kept inactive while it is put together, so that the button first becomes active with its
        // image, its pointer mode and its listeners already set.
        go->setActive(false);
        auto* image = go->addComponent<Image>();
        image->color = Color(0.2f, 0.5f, 0.3f, 1);
        auto* button = go->addComponent<ButtonLurchController>();
        // True lets the event system deliver presses; false makes the button test the pointer
        // itself, which needs no event system.
        button->animateonEventTrigger = pointerEvents;
        button->onTouched.add([this] { ++touched; });
        button->onClicked.add([this] { ++clicked; });
        go->setActive(true);
        return button;
    }
    int clicksHeard() const {
        int n = 0;
        // Only one-shot plays of the "click" clip count, so other sounds do not disturb the
        // result.
        for (auto& p : NullAudioBackend::played()) n += (p.clipName == "click" && p.oneShot) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(ButtonTest, PressBouncesAndClicksOnRealTimeAndReleaseActs) {
    canvas = makeCanvas();
    makeEventSystem();
    ButtonLurchController* button = makeButton(canvas->gameObject(), {0, 0});
    ASSERT_TRUE(button->clip) << "the \"Lurch\" clip is loaded";
    ASSERT_TRUE(button->clickSound) << "the \"click\" sound is loaded";
    frame();
    Transform* t = button->transform();
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f) << "rest pose";
    // Stops game time before the press, so any movement seen afterwards must run on real time.
    Time::setTimeScale(0.0f);

    Vec2 at = screenCentre(canvas, button->gameObject());
    press(at);
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(clicked, 0) << "the click waits for the release";
    EXPECT_EQ(clicksHeard(), 1);
    // The smallest scale over the press and six frames is kept, since the bounce passes through
    // its low point and a single sample could miss it.
    float smallest = t->localScale().x;
    for (int i = 0; i < 6; ++i) {
        frame();
        smallest = std::min(smallest, t->localScale().x);
    }
    EXPECT_LT(smallest, 0.95f) << "the bounce plays while the game is paused";
    release();
    EXPECT_EQ(clicked, 1);
    frames(20);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f) << "back at rest once the bounce ended";
    EXPECT_FALSE(button->anim->isPlaying());
}

TEST_F(ButtonTest, ReleaseOutsideOrDragInScrollViewIsNoClick) {
    canvas = makeCanvas();
    makeEventSystem();
    ButtonLurchController* plain = makeButton(canvas->gameObject(), {-300, 0});
    // A vertical scroll view with a button inside its content.
    GameObject* view = makeRect(canvas->gameObject(), "View", {300, 0}, {300, 300});
    view->addComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 1);
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without limits the content stays where the drag leaves it, so its position can still be
    // compared after the release.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    GameObject* content = GameObject::create("Content", view, true);
    // The content hangs from the view's top edge and is 900 high in a view of 300, so there is
    // something to scroll.
    place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900});
    scroll->content = Ref<RectTransform>(content->rectTransform());
    ButtonLurchController* inner = makeButton(content, {0, 0});
    place(inner->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {200, 100});
    frame();

    // Pressed over the button, released away from it.
    Vec2 a = screenCentre(canvas, plain->gameObject());
    press(a);
    moveTo(a + Vec2(0, 300));
    release();
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(clicked, 0);

    // A tap on the button in the scroll view clicks.
    Vec2 b = screenCentre(canvas, inner->gameObject());
    tap(b);
    EXPECT_EQ(clicked, 1);

    // A drag past the threshold scrolls the content and takes the click away.
    float contentY = content->rectTransform()->anchoredPosition().y;
    press(b);
    // Moves in four steps to 15, 30, 45 and 60 above the press point, so the drag builds up over
    // several frames as a finger's would.
    for (int i = 1; i <= 4; ++i) moveTo(b + Vec2(0, 15.0f * i));
    release();
    // Plain press, tap and drag press make three touches. A touch counts at the press, so losing
    // the click later does not take it back.
    EXPECT_EQ(touched, 3);
    EXPECT_EQ(clicked, 1);
    EXPECT_GT(content->rectTransform()->anchoredPosition().y, contentY) << "the scroll view got the drag";
}

TEST_F(ButtonTest, DisabledButtonStillClicksButNeitherBouncesNorSounds) {
    canvas = makeCanvas();
    makeEventSystem();
    ButtonLurchController* button = makeButton(canvas->gameObject(), {0, 0});
    frame();
    // Disabled only after a frame in which it ran, so its setup is done. The press then has no
    // effect, but the release still reaches onClicked.
    button->setEnabled(false);
    Vec2 at = screenCentre(canvas, button->gameObject());
    press(at);
    frames(3);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    release();
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(clicksHeard(), 0);
    EXPECT_EQ(clicked, 1);
}

TEST_F(ButtonTest, OwnPointerTestNeedsPressAndReleaseInside) {
    canvas = makeCanvas();
    // No event system is created in this test, so the button's own pointer test is the only way a
    // press can reach it.
    ButtonLurchController* button = makeButton(canvas->gameObject(), {0, 0}, false);
    button->Lurch = false;
    frame();
    Vec2 inside = screenCentre(canvas, button->gameObject());
    // 400 to the right is well clear of a button that reaches 100 to each side of its centre.
    Vec2 outside = inside + Vec2(400, 0);

    press(outside);
    moveTo(inside);
    release();
    EXPECT_EQ(clicked, 0) << "a press that began outside does not click";
    EXPECT_FALSE(button->handon);

    // handon remembers that the press began inside. It is set by the press, needed for the click
    // at the release, and cleared by the release.
    press(inside);
    EXPECT_TRUE(button->handon);
    EXPECT_EQ(touched, 1);
    release();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(button->handon);

    press(inside);
    moveTo(outside);
    release();
    EXPECT_EQ(clicked, 1) << "released outside";
    // Two presses began inside, and the one that began outside never counted as a touch.
    EXPECT_EQ(touched, 2);
}
