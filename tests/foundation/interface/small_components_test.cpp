// The touch area that watches presses without taking them, the image switch, the text setter
// and dragging scene objects.
#include "interface_fixture.h"

#include "foundation/interface/change_text.h"
#include "foundation/interface/draggable.h"
#include "foundation/interface/object_switch_image.h"
#include "foundation/interface/rect_transform_touch.h"
#include "platform/assets/sprite.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_module.h"
#include "platform/ui/button.h"

using namespace ifacetest;

// Checks small interface components by driving them the way a scene would and reading the state
// they leave behind. Presses go through the fixture's simulated pointer, bound methods are invoked
// by name through TypeInfo, and drags are sent through the physics pointer dispatch. Listeners and
// references are connected before the first action, since the checks compare running counts and
// object identities.
TEST_F(InterfaceTest, TouchAreaReportsPressesAndLeavesThemToTheInterface) {
    Canvas* canvas = makeCanvas();
    makeEventSystem();
    GameObject* go = makeRect(canvas->gameObject(), "Hint", {0, 0}, {200, 200});
    // A real button under the same spot still gets its click.
    go->addComponent<Image>();
    auto* button = go->addComponent<Button>();
    int buttonClicks = 0;
    button->onClick.add([&] { ++buttonClicks; });
    auto* touch = go->addComponent<RectTransformTouch>();
    int downs = 0, clicks = 0;
    touch->onTouchDown.add([&] { ++downs; });
    touch->onClicked.add([&] { ++clicks; });
    frame();
    Vec2 inside = screenCentre(canvas, go);
    // The rectangle reaches 100 canvas units from its centre, so 400 pixels clears its edge as
    // long as a unit is drawn smaller than 4 pixels.
    Vec2 outside = inside + Vec2(400, 0);

    tap(inside);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(buttonClicks, 1);

    // Pressed outside, released inside: a click, but no touch-down.
    press(outside);
    // The flag follows the pointer and not the rectangle: a press outside sets it as well, and the
    // release clears it.
    EXPECT_TRUE(touch->inTouchDown);
    moveTo(inside);
    release();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(touch->inTouchDown);

    // Pressed inside, released outside.
    press(inside);
    moveTo(outside);
    release();
    // The touch-down counts at the press, so leaving before the release only costs the click.
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 2);

    // On an overlay canvas (the menus' kind) the press is found where it is drawn too, though
    // the main camera's world does not hold that canvas.
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->worldCamera = Ref<Camera>();
    // The placement is redone and a frame stepped before the centre is measured again, because the
    // new mode can move the rectangle on screen.
    canvas->updateRootPlacement();
    frame();
    tap(screenCentre(canvas, go));
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(clicks, 3);
    tap(screenCentre(canvas, go) + Vec2(400, 0));
    EXPECT_EQ(downs, 3);

    // Without a rectangle it removes itself.
    GameObject* plain = GameObject::create("Plain");
    plain->addComponent<RectTransformTouch>();
    frames(2);
    EXPECT_EQ(plain->getComponent<RectTransformTouch>(), nullptr);
}

TEST_F(InterfaceTest, SwitchImageAndChangeTextFromBindings) {
    Canvas* canvas = makeCanvas();
    GameObject* go = makeRect(canvas->gameObject(), "Toggle", {0, 0}, {100, 100});
    auto* image = go->addComponent<Image>();
    auto* sw = go->addComponent<ObjectSwitchImage>();
    // Resources takes ownership of the sprites and hands back plain pointers, which the checks
    // below compare by identity.
    auto* on = Resources::add<Sprite>("Test/On", std::make_unique<Sprite>());
    auto* off = Resources::add<Sprite>("Test/Off", std::make_unique<Sprite>());
    sw->type1Sprite = Ref<Sprite>(on);
    sw->type2Sprite = Ref<Sprite>(off);
    const TypeInfo* switchType = TypeRegistry::instance().find("ObjectSwitchImage");
    ASSERT_NE(switchType, nullptr);
    EXPECT_TRUE(switchType->invoke(sw, "type2"));
    EXPECT_EQ(image->sprite.get(), off);
    // Going back to type1 shows that a later call replaces the sprite set by the earlier one.
    EXPECT_TRUE(switchType->invoke(sw, "type1"));
    EXPECT_EQ(image->sprite.get(), on);

    auto* label = go->addComponent<Text>();
    auto* change = go->addComponent<ChangeText>();
    change->text = Ref<Text>(label);
    const TypeInfo* textType = TypeRegistry::instance().find("ChangeText");
    ASSERT_NE(textType, nullptr);
    EXPECT_TRUE(textType->invoke(change, "changeText", std::string("40")));
    EXPECT_EQ(label->text, "40");
    // The label's text is read as a number and written back: 40 + 2 gives "42".
    EXPECT_TRUE(textType->invoke(change, "addValue", 2));
    EXPECT_EQ(label->text, "42");
    change->changeText("lots");
    // The capture opens after "lots" is set, so the warning it finds comes from addValue.
    LogCapture log;
    change->addValue(5);
    EXPECT_EQ(label->text, "5") << "a label without a number counts as 0";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not a whole number"));
}

TEST_F(InterfaceTest, DraggableFollowsThePointerOverItsCollider) {
    Camera* cam = makeMainCamera();
    GameObject* go = GameObject::create("Crate");
    go->transform()->setPosition({0, 0, 4});
    go->addComponent<BoxCollider2D>()->setSize({100, 100});
    auto* drag = go->addComponent<Draggable>();
    frame();
    Vec2 screen{900, 500};
    Input::simulateTouchDown(0, {640, 360});
    frame();
    // The dispatch takes a world point, and the origin lies inside the 100 by 100 collider.
    // Without a hit here the drag below would prove nothing.
    ASSERT_TRUE(physics::dispatchPointer({0, 0}, physics::PointerPhase::Down));
    Input::simulateTouchMove(0, screen);
    frame();
    // The dispatched point is still the origin, yet the crate must land under the touch, so its
    // position comes from the input and the camera and not from this argument.
    physics::dispatchPointer({0, 0}, physics::PointerPhase::Drag);
    Vec3 want = cam->screenToWorldPoint({screen.x, screen.y, 0});
    EXPECT_NEAR(go->transform()->position().x, want.x, 1e-3f);
    EXPECT_NEAR(go->transform()->position().y, want.y, 1e-3f);
    // The crate started at z 4, so an exact 0 shows that dragging sets z instead of keeping it.
    EXPECT_EQ(go->transform()->position().z, 0.0f);

    // Switched off, it stays put.
    drag->setEnabled(false);
    Input::simulateTouchMove(0, {100, 100});
    frame();
    // The touch has moved to a new place, so an unchanged x means the disabled component ignored
    // the drag.
    physics::dispatchPointer({0, 0}, physics::PointerPhase::Drag);
    EXPECT_NEAR(go->transform()->position().x, want.x, 1e-3f);
    Input::simulateTouchUp(0);
    frame();
}
