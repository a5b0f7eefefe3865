/*
 * Checks the object model: cloning with reference remapping, reflected events, component and path
 * lookups, transform parenting and rect layout. Holder and Sink work as a pair, with Holder
 * raising an event whose bindings name a target object, a component type and a method, and Sink
 * recording what reaches it. Those names are resolved through the TypeRegistry, so the fixture
 * registers both types before a test uses them. Expected positions and sizes are small enough to
 * work out by hand.
 */
#include "support/recorder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Carries one field of each kind that a clone has to treat differently: references inside and
// outside the cloned tree, a plain value, a list of references and an event. The test expects each
// of them to arrive in the clone, and reflect lists them by name.
class Holder : public Component {
public:
    Ref<GameObject> inner;
    Ref<GameObject> outer;
    Ref<Transform> innerTransform;
    int value = 3;
    std::vector<Ref<GameObject>> list;
    Event<int> onValue;
    static void reflect(TypeBuilder<Holder>& t) {
        t.field("inner", &Holder::inner);
        t.field("outer", &Holder::outer);
        t.field("innerTransform", &Holder::innerTransform);
        t.field("value", &Holder::value);
        t.field("list", &Holder::list);
        t.field("onValue", &Holder::onValue);
    }
};

// Receives event calls. take stores the raised value, while none stores -1, so the contents of got
// show which method ran and how often.
class Sink : public Component {
public:
    std::vector<int> got;
    void take(int v) { got.push_back(v); }
    void none() { got.push_back(-1); }
    static void reflect(TypeBuilder<Sink>& t) {
        t.method("take", &Sink::take);
        t.method("none", &Sink::none);
    }
};

class Objects : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        TypeRegistry::instance().add<Holder>("Holder");
        TypeRegistry::instance().add<Sink>("Sink");
    }
    void TearDown() override { World::get().reset(); }
};

TEST_F(Objects, CloneRemapsInnerReferencesKeepsOuterOnesAndCopiesFields) {
    GameObject* outside = GameObject::create("Outside");
    GameObject* src = GameObject::create("Arrow");
    GameObject* tip = GameObject::create("Tip", src);
    auto* h = src->addComponent<Holder>();
    h->inner = tip;
    h->outer = outside;
    h->innerTransform = tip->transform();
    h->value = 42;
    // Mixes an inner and an outer reference, so remapping has to be decided per element and not
    // for the list as a whole.
    h->list = {Ref<GameObject>(tip), Ref<GameObject>(outside)};
    auto* sink = tip->addComponent<Sink>();
    (void)sink;
    // The binding names its target by object, type name and method name. The clone's copy must
    // therefore point at the cloned Tip for the call to land there.
    h->onValue.bindings.push_back({Ref<GameObject>(tip), "Sink", "take", {}, false});

    GameObject* clone = instantiate(src);
    auto* ch = clone->getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    GameObject* cloneTip = clone->findChild("Tip");
    // References into the cloned tree move to the matching clone object, and those to objects
    // outside it, such as outer, stay as they were.
    EXPECT_EQ(ch->inner.get(), cloneTip);
    EXPECT_EQ(ch->innerTransform.get(), cloneTip->transform());
    EXPECT_EQ(ch->outer.get(), outside);
    EXPECT_EQ(ch->value, 42);
    ASSERT_EQ(ch->list.size(), 2u);
    EXPECT_EQ(ch->list[0].get(), cloneTip);
    EXPECT_EQ(ch->list[1].get(), outside);
    // The authored binding follows the clone, not the source.
    ch->onValue.raise(7);
    EXPECT_TRUE(tip->getComponent<Sink>()->got.empty());
    EXPECT_EQ(cloneTip->getComponent<Sink>()->got, (std::vector<int>{7}));
    // Clones of components come back typed.
    Holder* again = instantiate(h);
    EXPECT_EQ(again->gameObject()->name(), "Arrow(Clone)");
}

TEST_F(Objects, EventsRunBindingsThenListenersAndSkipDeadOwners) {
    GameObject* go = GameObject::create("A");
    auto* h = go->addComponent<Holder>();
    auto* sink = go->addComponent<Sink>();
    std::vector<std::string> order;
    h->onValue.bindings.push_back({Ref<GameObject>(go), "Sink", "none", {}, true});
    h->onValue.add([&](int v) { order.push_back("code " + std::to_string(v)); });
    GameObject* ownerObject = GameObject::create("Owner");
    auto* owner = ownerObject->addComponent<Sink>();
    // Ties the listener to a component. Once that component is destroyed, raise skips the lambda,
    // while the ownerless listener above goes on.
    h->onValue.add(owner, [&](int) { order.push_back("owned"); });
    h->onValue.raise(5);
    EXPECT_EQ(sink->got, (std::vector<int>{-1}));
    EXPECT_EQ(order, (std::vector<std::string>{"code 5", "owned"}));
    destroy(ownerObject);
    // Destruction is deferred, so the owner dies during this step and not in the destroy call.
    World::get().step(1 / 60.f);
    order.clear();
    h->onValue.raise(6);
    EXPECT_EQ(order, (std::vector<std::string>{"code 6"}));
    EXPECT_EQ(sink->got.size(), 2u);
    h->onValue.reset();
    h->onValue.raise(8);
    // After reset neither the binding nor the code listener runs: raise(8) leaves got at 2 entries
    // and order at 1.
    EXPECT_EQ(sink->got.size(), 2u);
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(Objects, LookupsHonourOrderInheritanceAndInactiveFlag) {
    GameObject* root = GameObject::create("Root");
    GameObject* a = GameObject::create("A", root);
    GameObject* b = GameObject::create("B", a);
    auto* ra = a->addComponent<testsupport::Recorder>();
    auto* rb = b->addComponent<testsupport::Recorder>();
    // Makes B inactive as well, through its parent, so both recorders are hidden from a lookup
    // that skips inactive objects.
    a->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<testsupport::Recorder>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<testsupport::Recorder>(true), ra);
    EXPECT_EQ(root->getComponentsInChildren<testsupport::Recorder>(true).size(), 2u);
    // The upward search begins with the object itself, so B's own recorder wins over the one on A.
    EXPECT_EQ(b->getComponentInParent<testsupport::Recorder>(), rb);
    EXPECT_EQ(root->findChild("A/B"), b); // inactive children are found by path
    EXPECT_EQ(root->findChild("A/C"), nullptr);
    EXPECT_NE(a->getComponent<Component>(), nullptr); // base lookup finds the Transform first
    EXPECT_EQ(a->getComponent("Recorder"), ra);       // by registered name (named after the class)
    EXPECT_EQ(a->getComponent("NoSuchType"), nullptr);
}

TEST_F(Objects, TransformParentingKeepsWorldPlacement) {
    GameObject* parent = GameObject::create("P");
    parent->transform()->setPosition({100, 50, 0});
    parent->transform()->setLocalRotation(math::rotationZ(90));
    parent->transform()->setLocalScale({-2, 2, 1});
    GameObject* child = GameObject::create("C");
    child->transform()->setPosition({110, 50, 0});
    // The true argument keeps the world position, so the local position is recomputed: the offset
    // (10, 0) turned back by 90 degrees is (0, -10), and dividing by the scale (-2, 2) gives (0,
    // -5).
    child->setParent(parent, true);
    Vec3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 110, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-3);
    Vec3 local = child->transform()->localPosition();
    // 10 units along world +x is, in the parent's frame (turned 90 degrees, scaled 2), 5 along -y.
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, -5, 1e-3);
    // Euler z reads back in [0, 360).
    child->transform()->setLocalRotation(math::rotationZ(-30));
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 330, 1e-3);
    // A z scale of 0 does not break inverse conversions.
    parent->transform()->setLocalScale({1, 1, 0});
    // The point has z 0, so flattening z loses nothing and the round trip can still return x 3 and
    // y 4.
    Vec3 back = parent->transform()->inverseTransformPoint(parent->transform()->transformPoint({3, 4, 0}));
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
    EXPECT_NEAR(back.x, 3, 1e-3);
    EXPECT_NEAR(back.y, 4, 1e-3);
}

TEST_F(Objects, RectTransformFollowsParentSize) {
    GameObject* canvas = GameObject::create("Canvas", true);
    canvas->rectTransform()->setSizeDelta({1280, 720});
    GameObject* panel = GameObject::create("Panel", canvas, true);
    RectTransform* rt = panel->rectTransform();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    // With anchors stretched over the canvas, the size delta is added to the canvas size: 1280 -
    // 20 = 1260 and 720 - 20 = 700.
    rt->setSizeDelta({-20, -20});
    EXPECT_EQ(rt->rect().size(), Vec2(1260, 700));
    GameObject* corner = GameObject::create("Corner", canvas, true);
    RectTransform* c = corner->rectTransform();
    c->setAnchorMin({1, 1});
    c->setAnchorMax({1, 1});
    // With the pivot at the top right, the anchored position places that corner itself, so the 100
    // by 50 size does not enter into localPosition.
    c->setPivot({1, 1});
    c->setSizeDelta({100, 50});
    c->setAnchoredPosition({-10, -10});
    EXPECT_NEAR(c->localPosition().x, 630, 1e-4); // right edge at +640, 10 in
    EXPECT_NEAR(c->localPosition().y, 350, 1e-4);
    // Nothing is set on the children after this; their layout must follow the new canvas size. The
    // right edge is now at +500, so the corner sits at 500 - 10 = 490, and the top at 300.
    canvas->rectTransform()->setSizeDelta({1000, 600});
    EXPECT_NEAR(c->localPosition().x, 490, 1e-4);
    EXPECT_EQ(rt->rect().size(), Vec2(980, 580));
    // Measured from the anchor, not the canvas centre: -10 - 100 = -110 and -10 - 50 = -60,
    // whatever the canvas size.
    EXPECT_EQ(c->offsetMin(), Vec2(-110, -60));
}

} // namespace
