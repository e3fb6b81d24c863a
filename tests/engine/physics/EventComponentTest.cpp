// Trigger and collision callbacks on behaviours.
#include "PhysicsWorldFixture.h"

#include "engine/core/Transform.h"

using namespace engine;
using physics_test::PhysicsWorldTest;
using physics_test::Recorder;

// Drives behaviours through frames of the test world and compares the callbacks they got with the
// exact list expected, order included. Tests build objects with the fixture's helpers, put a
// Recorder on those that should hear something, then move, hide or destroy objects, step the world
// and read the log. Enters and exits are logged as lines while stays are only counted, so an exact
// comparison also shows that nothing was sent twice. The crate tests share a set-up where the
// trigger sits on a child and the listener on the root.
TEST_F(PhysicsWorldTest, DynamicBodyEntersAndLeavesTrigger) {
    GameObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    GameObject& ball = Make("Ball", {0, 3, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    Body(ball);
    auto& ballLog = ball.AddComponent<Recorder>();
    // The ball meets the zone's top face at y = 1 after falling 1.75 and is clear of its bottom at
    // y = -1 after 4.25, so these steps have to cover both.
    tw.Step(120);
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(ballLog.calls, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
}

TEST_F(PhysicsWorldTest, KinematicBodyMovedByTransformEntersAndLeaves) {
    GameObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    auto& log = zone.AddComponent<Recorder>();
    GameObject& cart = Make("Cart", {-4, 0, 0});
    Box(cart, Vector3(0.5f));
    Body(cart, true);
    // The cart goes from x = -3.9 to 4.0. Its half width of 0.25 and the zone's of 1 overlap while
    // |x| < 1.25, about 25 steps, so more than five stays is a loose lower bound.
    for (int i = 1; i <= 80; ++i) {
        cart.transform().SetPosition({-4.0f + i * 0.1f, 0, 0});
        tw.Step();
    }
    EXPECT_EQ(log.calls, (std::vector<std::string>{"TriggerEnter Cart", "TriggerExit Cart"}));
    EXPECT_GT(log.stays, 5);  // every step in between
}

TEST_F(PhysicsWorldTest, TriggerGrowingFromZeroScaleEnters) {
    GameObject& zone = Make("Zone", {0, 0, 0});
    zone.transform().SetLocalScale(Vector3(0.0f));
    Box(zone, {2, 2, 2}, true);
    auto& log = zone.AddComponent<Recorder>();
    GameObject& cargo = Make("Cargo", {0.7f, 0, 0});
    cargo.AddComponent<SphereCollider>().SetRadius(0.2f);
    Body(cargo, true);
    tw.Step(3);
    EXPECT_TRUE(log.calls.empty());
    // Half the zone's width is i * 0.1 and the cargo's near side is at 0.7 - 0.2 = 0.5, so they
    // meet around i = 5. Neither object moves: the enter has to come from the change of scale
    // alone.
    for (int i = 1; i <= 10; ++i) {
        zone.transform().SetLocalScale(Vector3(i * 0.1f));
        tw.Step();
    }
    EXPECT_EQ(log.calls, (std::vector<std::string>{"TriggerEnter Cargo"}));
}

// Runs one test body for several ways of ending an overlap without the two shapes moving apart;
// the parameter picks the way.
class ExitOnRemoval : public PhysicsWorldTest, public ::testing::WithParamInterface<int> {};

// 0: object deactivated, 1: object destroyed, 2: collider disabled, 3: stops being a trigger.
TEST_P(ExitOnRemoval, SendsExit) {
    GameObject& zone = Make("Zone", {0, 0, 0});
    BoxCollider& zoneBox = Box(zone, {2, 2, 2}, true);
    auto& log = zone.AddComponent<Recorder>();
    GameObject& cargo = Make("Cargo", {0, 0, 0});
    cargo.AddComponent<SphereCollider>().SetRadius(0.2f);
    Body(cargo, true);
    tw.Step(2);
    // The enter must be logged first, or a missing exit could not be told from a pair that never
    // formed.
    ASSERT_EQ(log.calls, (std::vector<std::string>{"TriggerEnter Cargo"}));
    switch (GetParam()) {
        case 0: cargo.SetActive(false); break;
        case 1: Destroy(&cargo); break;
        case 2: cargo.GetComponent<SphereCollider>()->SetEnabled(false); break;
        // The other cases take away the cargo's side of the pair. This one changes the listener's
        // own side, which still gets the exit although it is no longer a trigger.
        case 3: zoneBox.SetTrigger(false); break;
    }
    tw.Step(3);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"TriggerEnter Cargo", "TriggerExit Cargo"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitOnRemoval, ::testing::Values(0, 1, 2, 3));

TEST_F(PhysicsWorldTest, CollisionEnterCarriesImpulse) {
    Floor();
    GameObject& box = Make("Box", {0, 2, 0});
    Box(box);
    Body(box);
    auto& log = box.AddComponent<Recorder>();
    tw.Step(100);
    ASSERT_EQ(log.Count("CollisionEnter Floor"), 1);
    // The asserted count above keeps front() from being called on an empty vector.
    const Collision& c = log.collisions.front();
    // The impulse is given as it acts on the object that gets the callback: the floor pushes the
    // box up, so y is positive.
    EXPECT_GT(c.impulse.y, 1.0f);
    // The floor has a collider but no body, so a static partner comes with a null rigidbody and
    // handlers must allow for that.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(c.GetContact(0).otherCollider, c.collider);
}

TEST_F(PhysicsWorldTest, CompoundChildCollisionReachesBodyObject) {
    Floor();
    GameObject& cart = Make("Cart", {0, 2, 0});
    Body(cart);
    auto& cartLog = cart.AddComponent<Recorder>();
    // The cart has no collider of its own; the wheel's sphere serves the body on its parent. One
    // contact is therefore reported to both objects, the one with the collider and the one with
    // the body.
    GameObject& wheel = Make("Wheel", {0, 1.5f, 0}, &cart.transform());
    wheel.AddComponent<SphereCollider>();
    auto& wheelLog = wheel.AddComponent<Recorder>();
    tw.Step(100);
    EXPECT_EQ(cartLog.Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(wheelLog.Count("CollisionEnter Floor"), 1);
}

TEST_F(PhysicsWorldTest, HandlersMayDestroyAndDeactivate) {
    GameObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, {4, 4, 4}, true);
    auto& log = zone.AddComponent<Recorder>();
    GameObject& a = Make("A", {-1, 0, 0});
    a.AddComponent<SphereCollider>().SetRadius(0.2f);
    Body(a, true);
    GameObject& b = Make("B", {1, 0, 0});
    b.AddComponent<SphereCollider>().SetRadius(0.2f);
    Body(b, true);
    Ref<GameObject> aRef(&a);
    log.then = [&](const std::string& what, GameObject&) {
        // The hook runs for exits too. Without this return, A's own exit would ask for its
        // destruction again.
        if (what != "TriggerEnter") return;
        Destroy(&a);
        b.SetActive(false);
    };
    tw.Step(3);
    // B left before its enter was delivered: the zone never hears of it. A
    // gets its exit when its destruction comes due at the end of the frame.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"TriggerEnter A", "TriggerExit A"}));
    EXPECT_FALSE(aRef);
}

TEST_F(PhysicsWorldTest, LayerMatrixFromProjectSettingsAndRunTimeChanges) {
    Physics::IgnoreLayerCollision(20, 21);
    // The pair of layers has no order: it is set as (20, 21) and read as (21, 20).
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(21, 20));
    GameObject& floor = Floor();
    floor.SetLayer(21);
    GameObject& box = Make("Box", {0, 0.5f, 0});
    Box(box);
    Body(box);
    tw.Step(20);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    // This completes the ignored pair while the box is resting on the floor, so the contact that
    // already exists has to be dropped as well, not just new ones refused.
    box.SetLayer(20);
    tw.Step(40);
    EXPECT_LT(box.transform().position().y, -1.0f);
}

// A crate as a shop carries it: a kinematic body on its root, which holds the
// behaviour that counts the products, and the catching trigger on a child.
class CrateTest : public PhysicsWorldTest {
protected:
    GameObject* crate = nullptr;
    Recorder* crateLog = nullptr;

    // The mouth has no body of its own, so its trigger counts as part of the crate's body and its
    // events reach the recorder on the root.
    void SetUp() override {
        crate = &Make("Crate", {0, 0, 0});
        Body(*crate, true);
        crateLog = &crate->AddComponent<Recorder>();
        Box(Make("Mouth", {0, 0, 0}, &crate->transform()), {2, 2, 2}, true);
    }
    // Products are kinematic so that gravity does not carry them out of the crate between steps.
    // The position is in world space even when a parent is given.
    GameObject& Product(const std::string& name, Vector3 pos, Transform* parent = nullptr) {
        GameObject& p = Make(name, pos, parent);
        Box(p, Vector3(0.3f));
        Body(p, true);
        return p;
    }
};

class CrateAround : public CrateTest, public ::testing::WithParamInterface<bool> {};

// The product stands on its own or is a child of the crate (as the crate
// keeps what it caught); either way the root hears every change.
TEST_P(CrateAround, HiddenAndShownCrateSendsExitThenEnterToItsRoot) {
    Product("Product", {0, 0, 0}, GetParam() ? &crate->transform() : nullptr);
    tw.Step(2);
    // With the product as a child, both sides of the pair go and come back together; otherwise
    // only the trigger's side does. The expected log is the same.
    crate->SetActive(false);
    tw.Step(2);
    crate->SetActive(true);
    tw.Step(2);
    EXPECT_EQ(crateLog->calls,
              (std::vector<std::string>{"TriggerEnter Product", "TriggerExit Product", "TriggerEnter Product"}));
}

INSTANTIATE_TEST_SUITE_P(ProductParent, CrateAround, ::testing::Bool());

TEST_F(CrateTest, DestroyedProductOrCrateSendsOneExit) {
    GameObject& kept = Product("Kept", {0.5f, 0, 0});
    auto& keptLog = kept.AddComponent<Recorder>();
    GameObject& sold = Product("Sold", {-0.5f, 0, 0});
    tw.Step(2);
    Destroy(&sold);
    tw.Step(2);
    EXPECT_EQ(crateLog->calls,
              (std::vector<std::string>{"TriggerEnter Kept", "TriggerEnter Sold", "TriggerExit Sold"}));
    // The crate's own behaviours are on their way out and hear nothing more;
    // the product still in it hears that the trigger went.
    Destroy(crate);
    tw.Step(3);
    // The event names the object that holds the collider, Mouth, not the root with the body,
    // Crate.
    EXPECT_EQ(keptLog.calls, (std::vector<std::string>{"TriggerEnter Mouth", "TriggerExit Mouth"}));
}
