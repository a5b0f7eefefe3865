/*
 * Sends simulated touches through the event system and checks which element gets each event.
 * PointerLog components write what they receive into one list in the fixture, so the tests can
 * compare both the receivers and the order. Simulated input takes effect when frame() runs, so a
 * test sets up its canvas, runs a frame, and then feeds touches with further frames between them.
 * Along the way it covers drawing order, bubbling, canvas groups, scrolling, event relays, text
 * input and several fingers at once.
 */
#include "ui_fixture.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/recorder.h"

#include <algorithm>

using namespace engine;
using namespace uitest;

namespace {

/// Writes every pointer event it gets into a list, as "name.event".
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    // Not owned, and null until set. It has to be set before the first event, because add() uses
    // it unchecked; logOn() does so.
    std::vector<std::string>* out = nullptr;
    void onPointerDown(PointerEventData&) override { add("down"); }
    void onPointerUp(PointerEventData&) override { add("up"); }
    void onPointerClick(PointerEventData&) override { add("click"); }
    void onPointerEnter(PointerEventData&) override { add("enter"); }
    void onPointerExit(PointerEventData&) override { add("exit"); }

private:
    void add(const char* what) { out->push_back(gameObject()->name() + "." + what); }
};

/// Hides another object when pressed, as a button that closes a panel does.
class HideOnPress : public Component, public PointerDownHandler {
public:
    // Has to be set before the first press, as the handler uses it directly.
    Ref<GameObject> target;
    void onPointerDown(PointerEventData&) override { target->setActive(false); }
};

class RoutingTest : public UiTest {
protected:
    std::vector<std::string> events;
    // Adds a log that writes to the shared list and returns it, so that a test can switch it off.
    PointerLog* logOn(GameObject* go) {
        auto* l = go->addComponent<PointerLog>();
        l->out = &events;
        return l;
    }
    // Keeps the entries with the given ending, in the order they came. From "Top.down", "Top.up"
    // and "Top.click", only(".click") leaves just the last.
    std::vector<std::string> only(const std::string& suffix) const {
        std::vector<std::string> r;
        for (auto& e : events)
            if (e.ends_with(suffix)) r.push_back(e);
        return r;
    }
};

} // namespace

// Canvases are compared by sorting order first, and inside one canvas the later sibling is on top.
TEST_F(RoutingTest, TopMostTargetInDrawingOrderWins) {
    makeEventSystem();
    Canvas* low = makeCanvas(0);
    Canvas* high = makeCanvas(5);
    // Later sibling on top inside one canvas.
    logOn(makeImage(low->gameObject(), "Back", {100, 100}, {200, 200})->gameObject());
    // Back covers 100 to 300 and Front 150 to 350 on both axes, so the tap at {200, 200} hits both
    // and the one at {120, 120} only Back.
    logOn(makeImage(low->gameObject(), "Front", {150, 150}, {200, 200})->gameObject());
    // The higher canvas was created later but also sorts higher; an earlier-created canvas with
    // a higher order must still win, so the low one gets a late image too.
    logOn(makeImage(high->gameObject(), "Top", {500, 500}, {100, 100})->gameObject());
    high->gameObject()->setSiblingIndex(0); // scene order no longer matches sorting order
    logOn(makeImage(low->gameObject(), "Under", {500, 500}, {100, 100})->gameObject());
    frame();

    tap({200, 200});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Front.click"});
    events.clear();
    tap({120, 120});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Back.click"});
    events.clear();
    tap({550, 550});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Top.click"});
    // The complete order of one tap. The exit comes last, because a lifted finger is no longer
    // over anything.
    EXPECT_EQ(events, (std::vector<std::string>{"Top.enter", "Top.down", "Top.up", "Top.click", "Top.exit"}));
}

// A click needs press and release on the same object. Where the finger went in between does not
// matter.
TEST_F(RoutingTest, PressReleasedElsewhereIsNoClick) {
    makeEventSystem();
    Canvas* c = makeCanvas();
    logOn(makeImage(c->gameObject(), "A", {0, 0}, {100, 100})->gameObject());
    logOn(makeImage(c->gameObject(), "B", {300, 0}, {100, 100})->gameObject());
    frame();
    Input::simulateTouchDown(0, {50, 50});
    // A frame after each input, so that press, move and release are handled as separate steps.
    frame();
    Input::simulateTouchMove(0, {350, 50});
    frame();
    Input::simulateTouchUp(0);
    frame();
    EXPECT_TRUE(only(".click").empty());
    // The release goes to the object that was pressed, although the finger is over B by then.
    EXPECT_EQ(only(".up"), std::vector<std::string>{"A.up"});
    // Enter events follow the finger, so B gets one without having been pressed.
    EXPECT_EQ(only(".enter"), (std::vector<std::string>{"A.enter", "B.enter"}));
    // Coming back over the pressed object before release does click.
    events.clear();
    Input::simulateTouchDown(0, {50, 50});
    frame();
    Input::simulateTouchMove(0, {350, 50});
    frame();
    Input::simulateTouchMove(0, {60, 60});
    frame();
    Input::simulateTouchUp(0);
    frame();
    EXPECT_EQ(only(".click"), std::vector<std::string>{"A.click"});
}

// Being hit and handling the event are separate: the image under the finger is found first, then
// the event climbs to the nearest enabled handler.
TEST_F(RoutingTest, DisabledHandlerIsSkippedAndEventBubbles) {
    makeEventSystem();
    Canvas* c = makeCanvas();
    Image* parent = makeImage(c->gameObject(), "Parent", {0, 0}, {300, 300});
    logOn(parent->gameObject());
    Image* child = makeImage(parent->gameObject(), "Child", {10, 10}, {50, 50});
    // The image still takes the touch; only its handler is off, so the click climbs to Parent.
    logOn(child->gameObject())->setEnabled(false);
    Image* inactive = makeImage(parent->gameObject(), "Gone", {100, 100}, {50, 50});
    logOn(inactive->gameObject());
    inactive->gameObject()->setActive(false);
    frame();
    tap({30, 30});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Parent.click"});
    events.clear();
    // This point lies inside the inactive image, which must not take the touch at all.
    tap({120, 120});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Parent.click"});
    // Not a touch target: taps fall through to what is below.
    events.clear();
    // The handler is switched on again, so that raycastTarget is the only thing left that can keep
    // Child from getting the click.
    child->gameObject()->getComponent<PointerLog>()->setEnabled(true);
    child->raycastTarget = false;
    tap({30, 30});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Parent.click"});
}

TEST_F(RoutingTest, CanvasGroupThatDoesNotBlockLetsTouchesThrough) {
    makeEventSystem();
    Canvas* c = makeCanvas();
    logOn(makeImage(c->gameObject(), "Below", {0, 0}, {200, 200})->gameObject());
    Image* cover = makeImage(c->gameObject(), "Cover", {0, 0}, {200, 200});
    logOn(cover->gameObject());
    auto* group = cover->gameObject()->addComponent<CanvasGroup>();
    frame();
    // With its default settings the group blocks, which gives the comparison for the second tap.
    tap({50, 50});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Cover.click"});
    events.clear();
    // The flag takes the whole group out of hit testing, so the touch reaches the image drawn
    // below it.
    group->blocksRaycasts = false;
    tap({50, 50});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Below.click"});
}

TEST_F(RoutingTest, ButtonClicksOnlyWhileInteractable) {
    makeEventSystem();
    Canvas* c = makeCanvas();
    Image* img = makeImage(c->gameObject(), "Btn", {0, 0}, {100, 100});
    auto* b = img->gameObject()->addComponent<Button>();
    int clicks = 0;
    b->onClick.add([&] { ++clicks; });
    frame();
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // Made interactable again, so that the last tap can be stopped only by the canvas group.
    b->interactable = true;
    img->gameObject()->addComponent<CanvasGroup>()->interactable = false;
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

// A press on a button inside a scroll view can become a click or a scroll, but not both. The
// distance moved decides which.
TEST_F(RoutingTest, DragInScrollViewCancelsTheClickUnderIt) {
    makeEventSystem();
    Canvas* c = makeCanvas();
    Image* viewImg = makeImage(c->gameObject(), "View", {100, 100}, {300, 200});
    viewImg->gameObject()->addComponent<RectMask2D>();
    auto* scroll = viewImg->gameObject()->addComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::create("Content", viewImg->gameObject(), true);
    // Content taller than the view, its top on the view's top.
    place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    // The content is 600 high and the view 200, so there are 400 units to scroll.
    scroll->content = content->rectTransform();
    Image* btnImg = makeImage(content, "Btn", {0, 0}, {300, 100});
    // Stretches the button across the top 100 units of the content. On screen that is y 200 to
    // 300, so a press at {200, 250} lands on it.
    place(btnImg->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    auto* btn = btnImg->gameObject()->addComponent<Button>();
    int clicks = 0;
    btn->onClick.add([&] { ++clicks; });
    frame();
    // The normalized position is 1 at the top of the content and 0 at the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    // A small wobble stays a click.
    drag({200, 250}, {200, 255}, 2);
    // Five units of movement stay under the threshold, so the button still gets its click.
    EXPECT_EQ(clicks, 1);
    // A drag past the threshold scrolls and cancels the click.
    drag({200, 250}, {200, 330}, 4);
    EXPECT_EQ(clicks, 1);
    // The content moves by the full 330 - 250 = 80; the part of the drag spent reaching the
    // threshold is not lost.
    EXPECT_NEAR(content->rectTransform()->anchoredPosition().y, 80, 1e-3f);
    // The cancelled press must also release the button, or it would keep its pressed look.
    EXPECT_FALSE(btn->isPressed());
    // Clamped at the end of the content.
    drag({200, 150}, {200, 700}, 5);
    // The drag asks for 550 more on top of the 80, but the content stops at the 400 there are.
    EXPECT_NEAR(content->rectTransform()->anchoredPosition().y, 400, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->setVerticalNormalizedPosition(0.5f);
    // Half of the 400 scrollable units.
    EXPECT_NEAR(content->rectTransform()->anchoredPosition().y, 200, 1e-3f);
    // The viewport clips touches: the part of the content below the view is not touchable.
    scroll->setVerticalNormalizedPosition(1.0f);
    frame();
    Image* low = makeImage(content, "Low", {0, 0}, {300, 100}); // at the content's bottom, hidden
    low->gameObject()->addComponent<Button>()->onClick.add([&] { clicks += 100; });
    frame();
    EXPECT_EQ(EventSystem::raycast({200, 50}), nullptr);
}

TEST_F(RoutingTest, DragThresholdIsNeverZero) {
    auto* es = GameObject::create("ES")->addComponent<EventSystem>();
    es->setPixelDragThreshold(0);
    EXPECT_EQ(es->dragThreshold(), 1);
    // Writing the field goes past the setter, so the lower limit has to hold when dragThreshold()
    // is read.
    es->pixelDragThreshold = -5; // authored nonsense
    EXPECT_EQ(es->dragThreshold(), 1);
}

TEST_F(RoutingTest, EventTriggerRelaysToDisabledListenersAndOnlyTakesItsKinds) {
    // The binding below names its component as a string, so the type has to be registered under
    // that name first.
    TypeRegistry::instance().add<testsupport::Recorder>("Recorder");
    testsupport::journal().clear();
    makeEventSystem();
    Canvas* c = makeCanvas();
    Image* outer = makeImage(c->gameObject(), "Outer", {0, 0}, {400, 400});
    logOn(outer->gameObject());
    Image* pad = makeImage(outer->gameObject(), "Pad", {0, 0}, {200, 200});
    auto* relay = pad->gameObject()->addComponent<EventTrigger>();
    GameObject* listenerGo = GameObject::create("Listener");
    auto* rec = listenerGo->addComponent<testsupport::Recorder>();
    rec->label = "L";
    // A disabled listener still gets calls made through a binding. Compare the end of the test,
    // where disabling the relay itself stops them.
    rec->setEnabled(false);
    EventBinding bind;
    bind.target = listenerGo;
    bind.component = "Recorder";
    bind.method = "ping";
    relay->entry(EventTriggerType::PointerDown).callback.bindings.push_back(bind);
    std::vector<Vec2> drags;
    // Only PointerDown and Drag have entries. Other kinds of event are not the relay's and go on
    // to its parents.
    relay->addListener(EventTriggerType::Drag, [&](PointerEventData& d) { drags.push_back(d.position); });
    frame();
    // Drops whatever the listener wrote during setup and the first frame.
    testsupport::journal().clear();

    drag({50, 50}, {50, 90}, 2);
    // One press gives one ping, however many frames the drag lasts.
    EXPECT_EQ(testsupport::journal(), std::vector<std::string>{"L.ping"});
    EXPECT_FALSE(drags.empty());
    // It has no click entry: the click goes up to the outer element... but the press went to
    // the relay (down entry), so a click needs the same click handler at press and release.
    events.clear();
    tap({50, 50});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Outer.click"});
    // The relay has an entry for the press, so the press stops there and does not climb to Outer.
    EXPECT_TRUE(only(".down").empty());
    // A disabled relay forwards nothing.
    testsupport::journal().clear();
    relay->setEnabled(false);
    tap({50, 50});
    EXPECT_TRUE(testsupport::journal().empty());
}

TEST_F(RoutingTest, InputFieldTakesTypedTextUpToItsLimit) {
    makeEventSystem();
    Canvas* c = makeCanvas();
    Image* box = makeImage(c->gameObject(), "Field", {0, 0}, {300, 50});
    auto* field = box->gameObject()->addComponent<InputField>();
    GameObject* label = GameObject::create("Label", box->gameObject(), true);
    auto* text = label->addComponent<Text>();
    // Otherwise the label, drawn on top of the field, would take the tap itself.
    text->raycastTarget = false;
    field->textComponent = text;
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.add([&](std::string s) { changes.push_back(s); });
    field->onEndEdit.add([&](std::string s) { ends.push_back(s); });
    // Something to tap later that is not the field, so that the focus is lost.
    makeImage(c->gameObject(), "Elsewhere", {500, 500}, {50, 50});
    frame();
    tap({10, 10});
    EXPECT_TRUE(field->isFocused());
    // Exactly five characters, which fills the limit. They look like markup so that the label's
    // handling of tags is tested too.
    Input::simulateText("ab<b>");
    frame();
    EXPECT_EQ(field->text, "ab<b>");
    EXPECT_EQ(text->text, "ab<b>");
    // With rich text on, the typed tag would be read as formatting and vanish from the label.
    EXPECT_FALSE(text->richText);
    Input::simulateText("zz");
    frame();
    EXPECT_EQ(field->text, "ab<b>"); // limit reached
    Input::simulateKeyPress(KeyCode::Backspace);
    frame();
    frame();
    // One key press removes one character, even though two frames have run since.
    EXPECT_EQ(field->text, "ab<b");
    tap({510, 510});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"ab<b"});
    // The refused "zz" left the text as it was, so it raised no change. Only the typed text and
    // the backspace did.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab<b>", "ab<b"}));
}

// Every finger of a frame gets its own hit test, made after the handlers of the fingers before it
// have run. Finding all targets first would send a press to an object that has just been hidden.
TEST_F(RoutingTest, FingersOfOneFrameAreEachRoutedAndSeeWhatEarlierOnesChanged) {
    makeEventSystem();
    Canvas* c = makeCanvas();
    for (int i = 0; i < 3; ++i)
        logOn(makeImage(c->gameObject(), ("B" + std::to_string(i)).c_str(), {200.0f * i, 0}, {100, 100})->gameObject());
    auto* closer =
        makeImage(c->gameObject(), "Closer", {0, 300}, {100, 100})->gameObject()->addComponent<HideOnPress>();
    logOn(makeImage(c->gameObject(), "Below", {200, 300}, {100, 100})->gameObject());
    GameObject* panel = makeImage(c->gameObject(), "Panel", {200, 300}, {100, 100})->gameObject();
    logOn(panel);
    closer->target = panel;
    frame();

    // All three presses are queued before a single frame runs, so none may overwrite another.
    for (int i = 0; i < 3; ++i) Input::simulateTouchDown(i, {200.0f * i + 50, 50});
    frame();
    for (int i = 0; i < 3; ++i) Input::simulateTouchUp(i);
    frame();
    std::vector<std::string> clicks = only(".click");
    // Sorted because the order among the fingers is not what is checked here.
    std::sort(clicks.begin(), clicks.end());
    EXPECT_EQ(clicks, (std::vector<std::string>{"B0.click", "B1.click", "B2.click"}));

    // The first finger closes the panel; the second, in the same frame, presses what was under it.
    events.clear();
    // Finger 0 presses Closer and finger 1 the spot where Panel covers Below. Panel was made
    // later, so it would win if it were still active.
    Input::simulateTouchDown(0, {50, 350});
    Input::simulateTouchDown(1, {250, 350});
    frame();
    Input::simulateTouchUp(0);
    Input::simulateTouchUp(1);
    frame();
    EXPECT_FALSE(panel->activeSelf());
    // Closer has no log, so Below's press is the only one in the list, and Panel must not appear.
    EXPECT_EQ(only(".down"), std::vector<std::string>{"Below.down"});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Below.click"});
}

// A scale of zero on an axis cannot be undone, so a touch has no matching point in the element's
// own space. Such an element must count as missed, both near its corner and far away.
TEST_F(RoutingTest, AnElementScaledToNothingTakesNoTouch) {
    makeEventSystem();
    Canvas* c = makeCanvas();
    logOn(makeImage(c->gameObject(), "Under", {100, 100}, {300, 300})->gameObject());
    GameObject* shrunk = makeImage(c->gameObject(), "Shrunk", {150, 150}, {100, 100})->gameObject();
    logOn(shrunk);
    struct Case {
        Vec3 scale;
        const char* hitAtItsCorner; // the touch at the shrunk element's lower-left corner
        const char* hitElsewhere;   // a touch far from it
    };
    for (const Case& k :
         {Case{{1, 1, 1}, "Shrunk", "Under"}, Case{{0, 0, 1}, "Under", "Under"}, Case{{0, 1, 1}, "Under", "Under"}}) {
        // Gives each row its own number in a failure message: 11 for full size, 0 for both axes
        // flat and 10 for x flat.
        SCOPED_TRACE(k.scale.x + 10 * k.scale.y);
        shrunk->transform()->setLocalScale(k.scale);
        frame();
        GameObject* corner = EventSystem::raycast({151, 151});
        GameObject* far = EventSystem::raycast({380, 380});
        // Writes "none" when nothing was hit, so that a miss shows as a failed comparison instead
        // of a null access.
        EXPECT_EQ(corner ? corner->name() : "none", k.hitAtItsCorner);
        EXPECT_EQ(far ? far->name() : "none", k.hitElsewhere);
    }
    // A tap on what lies under a shrunk-away button is that element's.
    events.clear();
    // The scale from the last row is still set, so this tap is made while Shrunk has no width.
    tap({380, 380});
    EXPECT_EQ(only(".click"), std::vector<std::string>{"Under.click"});
}
