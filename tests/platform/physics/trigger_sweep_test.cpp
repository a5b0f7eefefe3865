// Fast bullets against triggers thinner than one step: the crossing is found by sweeping the
// bullet's shapes, and delivered as an enter and an exit to both sides; triggers the bullet ends
// a step inside, filtered pairs and handlers that destroy things mid-delivery.
#include "physics_test.h"

using namespace engine;

namespace {

/// Writes "<object>.enter:<other>" / "<object>.stay:<other>" / "<object>.exit:<other>" into a
/// shared journal, so the order across both sides can be compared as a list.
class TriggerJournal : public Component {
public:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    int enters = 0, stays = 0, exits = 0;
    std::function<void(TriggerJournal&, Collider2D&)> onEnter;

    void onTriggerEnter2D(Collider2D& o) override {
        ++enters;
        note("enter", o);
        if (onEnter) onEnter(*this, o);
    }
    void onTriggerStay2D(Collider2D& o) override {
        ++stays;
        note("stay", o);
    }
    void onTriggerExit2D(Collider2D& o) override {
        ++exits;
        note("exit", o);
    }

private:
    void note(const char* what, Collider2D& o) {
        lines().push_back(gameObject()->name() + "." + what + ":" + o.gameObject()->name());
    }
};

enum class ArrowShape { Box, Circle, Capsule };

class TriggerSweep : public physicstest::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        TriggerJournal::lines().clear();
    }

    /// A tall trigger of the given thickness (units) centred on x.
    GameObject* gate(const std::string& name, float x, float thickness, int layer = 0) {
        GameObject* go = object(name, {x, 0});
        go->setLayer(layer);
        box(go, {thickness, 400})->setTrigger(true);
        go->addComponent<TriggerJournal>();
        return go;
    }

    /// An arrow-sized bullet flying along +x from x.
    GameObject* arrow(float x, float speed, ArrowShape shape = ArrowShape::Box, int layer = 0) {
        GameObject* go = object("Arrow", {x, 0});
        go->setLayer(layer);
        switch (shape) {
        case ArrowShape::Box: box(go, {6, 2}); break;
        case ArrowShape::Circle: go->addComponent<CircleCollider2D>()->setRadius(2); break;
        case ArrowShape::Capsule: {
            auto* c = go->addComponent<CapsuleCollider2D>();
            c->setSize({8, 3});
            c->setDirection(CapsuleDirection2D::Horizontal);
            break;
        }
        }
        Rigidbody2D* rb = body(go);
        rb->setBullet(true);
        rb->setVelocity({speed, 0});
        go->addComponent<TriggerJournal>();
        return go;
    }

    static TriggerJournal* journal(GameObject* go) { return go->getComponent<TriggerJournal>(); }
};

TEST_F(TriggerSweep, BulletCrossingThinOrThickTriggerGetsOneEnterAndOneExit) {
    struct Case {
        const char* name;
        float thickness;
        ArrowShape shape;
        bool endsAStepInside; // then Box2D reports it itself, with a stay in between
    };
    const Case cases[] = {
        {"thin box", 4, ArrowShape::Box, false},
        {"thin circle", 4, ArrowShape::Circle, false},
        {"thin capsule", 4, ArrowShape::Capsule, false}, // one collider of three shapes: one pair of events
        {"thick box", 60, ArrowShape::Box, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        TriggerJournal::lines().clear();
        GameObject* g = gate("Gate", 0, c.thickness);
        // 1600 units/s is 32 units a step: from -110 the step ends at -14 and at 18, clear of a
        // 4-unit gate on both sides.
        GameObject* a = arrow(-110, 1600, c.shape);
        steps(12);
        EXPECT_EQ(journal(a)->enters, 1);
        EXPECT_EQ(journal(a)->exits, 1);
        EXPECT_EQ(journal(g)->enters, 1);
        EXPECT_EQ(journal(g)->exits, 1);
        EXPECT_GT(a->transform()->position().x, 200.0f); // a trigger does not slow it down
        if (c.endsAStepInside) {
            EXPECT_GE(journal(a)->stays, 1);
        } else {
            EXPECT_EQ(journal(a)->stays, 0);
            // Both sides hear the enter before either hears the exit.
            const std::vector<std::string> expected = {"Arrow.enter:Gate", "Gate.enter:Arrow", "Arrow.exit:Gate",
                                                       "Gate.exit:Arrow"};
            EXPECT_EQ(TriggerJournal::lines(), expected);
        }
    }
}

TEST_F(TriggerSweep, TwoGatesInOneStepArriveInTheOrderTheyWereCrossed) {
    // Both creation orders, so the broad-phase order cannot give the right answer by itself.
    for (bool farFirst : {true, false}) {
        SCOPED_TRACE(farFirst ? "far gate made first" : "near gate made first");
        World::get().reset();
        TriggerJournal::lines().clear();
        GameObject* far = farFirst ? gate("Far", 10, 2) : nullptr;
        GameObject* near = gate("Near", 0, 2);
        if (!far) far = gate("Far", 10, 2);
        // The step from -14 to 18 crosses both gates.
        GameObject* a = arrow(-110, 1600);
        steps(6);
        const std::vector<std::string> expected = {"Arrow.enter:Near", "Near.enter:Arrow", "Arrow.exit:Near",
                                                   "Near.exit:Arrow",  "Arrow.enter:Far",  "Far.enter:Arrow",
                                                   "Arrow.exit:Far",   "Far.exit:Arrow"};
        EXPECT_EQ(TriggerJournal::lines(), expected);
        EXPECT_EQ(journal(far)->enters, 1);
        EXPECT_EQ(journal(near)->exits, 1);
        EXPECT_EQ(journal(a)->enters, 2);
    }
}

TEST_F(TriggerSweep, BulletStoppingInsideTriggerGetsOnlyBox2DsEnter) {
    // A wall inside a wide trigger catches the arrow (bullets do get continuous collision
    // against solid shapes), so the step that crosses the trigger's edge ends inside it.
    GameObject* g = gate("Zone", 0, 40);
    GameObject* wall = object("Wall", {10, 0});
    box(wall, {4, 400});
    GameObject* a = arrow(-110, 1600);
    a->getComponent<Rigidbody2D>()->setGravityScale(0);
    steps(15);
    EXPECT_LT(a->transform()->position().x, 10.0f);
    EXPECT_GT(a->transform()->position().x, -20.0f);
    EXPECT_EQ(journal(a)->enters, 1);
    EXPECT_EQ(journal(g)->enters, 1);
    EXPECT_EQ(journal(a)->exits, 0);
    EXPECT_EQ(journal(g)->exits, 0);
    EXPECT_GE(journal(a)->stays, 10);
}

TEST_F(TriggerSweep, FilteredPairsGetNoSweepEvents) {
    enum class Filter { LayerMatrix, IgnoredPair, DisabledTrigger, TriggerOnUnsimulatedBody };
    for (Filter f :
         {Filter::LayerMatrix, Filter::IgnoredPair, Filter::DisabledTrigger, Filter::TriggerOnUnsimulatedBody}) {
        SCOPED_TRACE(static_cast<int>(f));
        World::get().reset();
        // Ghosts (10) and Players (8) do not meet in the test matrix.
        GameObject* g = gate("Gate", 0, 4, f == Filter::LayerMatrix ? 10 : 0);
        GameObject* a = arrow(-110, 1600, ArrowShape::Box, f == Filter::LayerMatrix ? 8 : 0);
        if (f == Filter::IgnoredPair)
            Physics2D::ignoreCollision(*a->getComponent<Collider2D>(), *g->getComponent<Collider2D>());
        if (f == Filter::DisabledTrigger) g->getComponent<Collider2D>()->setEnabled(false);
        if (f == Filter::TriggerOnUnsimulatedBody) body(g, RigidbodyType2D::Kinematic)->setSimulated(false);
        steps(12);
        EXPECT_GT(a->transform()->position().x, 200.0f);
        EXPECT_EQ(journal(a)->enters + journal(a)->exits + journal(g)->enters + journal(g)->exits, 0);
    }
}

TEST_F(TriggerSweep, HandlerDestroyingTheArrowOnEnterDropsItsPendingEvents) {
    GameObject* near = gate("Near", 0, 2);
    GameObject* far = gate("Far", 10, 2);
    GameObject* a = arrow(-110, 1600);
    journal(near)->onEnter = [](TriggerJournal&, Collider2D& other) { engine::destroy(other.gameObject()); };
    steps(6);
    // The arrow heard its enter first; the gate's own handler then took the arrow away, and
    // with it the exits and the far gate's pair.
    const std::vector<std::string> expected = {"Arrow.enter:Near", "Near.enter:Arrow"};
    EXPECT_EQ(TriggerJournal::lines(), expected);
    EXPECT_EQ(journal(far)->enters, 0);
    (void)a;
}

} // namespace
