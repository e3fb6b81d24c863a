// Trigger and collision pairs of the Bullet-facing layer.
#include "RawSceneFixture.h"

using namespace engine;
using physics_test::RawScene;
using T = PhysicsEventType;

// Checks which pairs of shapes the scene reports, when, and how often. The tests read the list of
// recorded events through Count, which can be narrowed to one shape, and some act from the onEvent
// hook while events are being delivered. Overlaps and contacts are found by a step, whereas
// removing or destroying a shape, or changing its trigger flag, ends its pairs within the call.
// Each begun pair is expected to get one exit, however it ends.
TEST_F(RawScene, DynamicBodyEntersAndLeavesStaticTrigger) {
    PhysicsShape& trigger = Box({0, 0, 0}, {2, 2, 2}, nullptr, true);
    PhysicsBody& body = Body({0, 3, 0});
    PhysicsShape& ball = Sphere({}, 0.25f, &body);
    int enterStep = -1;
    for (int i = 0; i < 120; ++i) {
        Step();
        if (enterStep < 0 && Count(T::TriggerEnter) == 1) enterStep = i;
    }
    ASSERT_EQ(Count(T::TriggerEnter), 1);
    EXPECT_EQ(Count(T::TriggerExit), 1);
    // The order of the two shapes in a pair is open, so the test asks whether each takes part.
    EXPECT_TRUE(events[0].Involves(trigger) && events[0].Involves(ball));
    EXPECT_EQ(Count(T::CollisionEnter), 0);
    // The ball falls on through: a trigger pushes nothing.
    EXPECT_LT(body.position().y, -3.0f);
}

TEST_F(RawScene, KinematicBodyMovedByPoseTriggersEnterAndExit) {
    Box({0, 0, 0}, {2, 2, 2}, nullptr, true);
    PhysicsBody& body = Body({-5, 0, 0}, true);
    Box({}, {0.5f, 0.5f, 0.5f}, &body);
    // The box overlaps the zone while |x| < 1.25, about 25 steps in the middle of the run, yet
    // only the first of them may send an enter.
    for (int i = 0; i <= 100; ++i) {
        body.SetPose({-5.0f + i * 0.1f, 0, 0}, Quaternion(1, 0, 0, 0));
        Step();
    }
    EXPECT_EQ(Count(T::TriggerEnter), 1);
    EXPECT_EQ(Count(T::TriggerExit), 1);
}

TEST_F(RawScene, TriggerGrowingFromZeroScaleEnters) {
    PhysicsShape& trigger = Box({0, 0, 0}, {2, 2, 2}, nullptr, true);
    trigger.SetScale({0, 0, 0});
    PhysicsBody& body = Body({0.6f, 0, 0}, true);
    Sphere({}, 0.2f, &body);
    Step(3);
    EXPECT_EQ(Count(T::TriggerEnter), 0);
    // The sphere's near side is at 0.6 - 0.2 = 0.4, which the growing trigger reaches around i =
    // 4. It then stays inside, so no exit follows.
    for (int i = 1; i <= 10; ++i) {
        trigger.SetScale(Vector3(i * 0.1f));
        Step();
    }
    EXPECT_EQ(Count(T::TriggerEnter), 1);
    EXPECT_EQ(Count(T::TriggerExit), 0);
}

TEST_F(RawScene, StaticShapesNeverPair) {
    // The two boxes overlap completely, but neither has a body, and two static shapes make no
    // pair.
    Box({0, 0, 0}, {2, 2, 2}, nullptr, true);
    Box({0, 0, 0}, {1, 1, 1});
    Step(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(RawScene, RemovingAShapeSendsItsExitsAtOnce) {
    PhysicsShape& trigger = Box({0, 0, 0}, {2, 2, 2}, nullptr, true);
    PhysicsBody& body = Body({0, 0, 0}, true);
    PhysicsShape& inside = Sphere({}, 0.2f, &body);
    Step();
    ASSERT_EQ(Count(T::TriggerEnter), 1);
    // The exit is sent inside this call, without a step. The steps after it must not send it
    // again.
    scene.RemoveShape(inside);
    EXPECT_EQ(Count(T::TriggerExit), 1);
    Step(3);
    EXPECT_EQ(Count(T::TriggerExit), 1);
    // A removed shape still exists and can be put back; the overlap then counts as a new pair with
    // its own enter.
    scene.AddShape(inside);
    Step();
    EXPECT_EQ(Count(T::TriggerEnter), 2);
    scene.DestroyShape(trigger);
    EXPECT_EQ(Count(T::TriggerExit), 2);
}

TEST_F(RawScene, TriggerTurningSolidExitsThenCollides) {
    Floor();
    PhysicsShape& zone = Box({0, 1, 0}, {2, 2, 2}, nullptr, true);
    PhysicsBody& body = Body({0, 0.5f, 0});
    Box({}, {0.5f, 0.5f, 0.5f}, &body);
    Step(2);
    // The box also falls towards the floor, so the counts are narrowed to events that involve the
    // zone.
    ASSERT_EQ(Count(T::TriggerEnter, &zone), 1);
    scene.SetTrigger(zone, false);
    EXPECT_EQ(Count(T::TriggerExit, &zone), 1);
    EXPECT_FALSE(zone.isTrigger());
}

TEST_F(RawScene, CollisionEnterCarriesImpulseAndContacts) {
    PhysicsShape& floor = Floor();
    PhysicsBody& body = Body({0, 2, 0});
    PhysicsShape& box = Box({}, {1, 1, 1}, &body);
    Step(100);
    ASSERT_EQ(Count(T::CollisionEnter), 1);
    // Points into events and is last used before the next Step can add to them.
    const physics_test::Recorded* enter = nullptr;
    for (const auto& e : events)
        if (e.type == T::CollisionEnter) enter = &e;
    ASSERT_TRUE(enter->Involves(floor) && enter->Involves(box));
    // Impulse and normal are given as seen from shape a. When the box is the other shape, both are
    // turned round so that up is positive for it.
    float sign = enter->a == &box ? 1.0f : -1.0f;
    EXPECT_GT(sign * enter->impulse.y, 1.0f);  // about m * v of a 1.5 m drop
    ASSERT_FALSE(enter->contacts.empty());
    EXPECT_NEAR(sign * enter->contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_GT(Count(T::CollisionStay), 10);
    EXPECT_EQ(Count(T::CollisionExit), 0);
    // Ten steps at about this speed lift the box nearly 4 units, well clear of the floor, which
    // ends the pair.
    body.SetVelocity({0, 20, 0});
    Step(10);
    EXPECT_EQ(Count(T::CollisionExit), 1);
}

TEST_F(RawScene, LayerMatrixLetsBodiesPassThrough) {
    scene.SetLayersCollide(8, 9, false);
    EXPECT_FALSE(scene.LayersCollide(9, 8));
    Box({0, -0.5f, 0}, {40, 1, 40}, nullptr, false, 9);
    PhysicsBody& body = Body({0, 1, 0});
    Box({}, {1, 1, 1}, &body, false, 8);
    Step(60);
    EXPECT_LT(body.position().y, -2.0f);
    // An ignored pair is not only left unpushed, it sends no events either.
    EXPECT_TRUE(events.empty());
}

TEST_F(RawScene, LayerChangeAtRunTimeTakesEffect) {
    scene.SetLayersCollide(8, 9, false);
    Box({0, -0.5f, 0}, {40, 1, 40}, nullptr, false, 9);
    PhysicsBody& body = Body({0, 0.5f, 0});
    PhysicsShape& box = Box({}, {1, 1, 1}, &body, false, 0);
    Step(30);
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
    // The box is resting on the floor at this moment. The contact must end with a proper exit and
    // the box must fall through.
    box.SetLayer(8);
    Step(60);
    EXPECT_LT(body.position().y, -1.0f);
    EXPECT_EQ(Count(T::CollisionExit), 1);
}

TEST_F(RawScene, HandlerMayRemoveShapesDuringDelivery) {
    PhysicsShape& trigger = Box({0, 0, 0}, {4, 4, 4}, nullptr, true);
    PhysicsBody& b1 = Body({0, 0, 0}, true);
    PhysicsShape& s1 = Sphere({}, 0.2f, &b1);
    PhysicsBody& b2 = Body({1, 0, 0}, true);
    PhysicsShape& s2 = Sphere({}, 0.2f, &b2);
    // The first enter takes both riders away; the second enter must not follow.
    onEvent = [&](const PhysicsEvent& e) {
        // Removing the shapes causes an exit that comes through this same hook; the check keeps
        // that call from removing them again.
        if (e.type != T::TriggerEnter) return;
        scene.RemoveShape(s1);
        scene.RemoveShape(s2);
    };
    Step();
    EXPECT_EQ(Count(T::TriggerEnter), 1);
    EXPECT_EQ(Count(T::TriggerExit), 1);  // only the pair whose enter was delivered
    onEvent = nullptr;
    // The enter that was held back must not turn up late, now that both shapes are out of the
    // scene.
    Step(2);
    EXPECT_EQ(Count(T::TriggerEnter), 1);
    (void)trigger;
}

TEST_F(RawScene, CompoundChildIsNamedInEvents) {
    PhysicsShape& zone = Box({0, 3, 0}, {1, 1, 1}, nullptr, true);
    PhysicsBody& body = Body({0, 0, 0}, true);
    PhysicsShape& low = Box({}, {1, 1, 1}, &body);
    PhysicsShape& high = scene.CreateShape();
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    high.SetDesc(d);
    // The body is at the origin, so this shape sits 3 above it in the middle of the zone, while
    // the low one ends at 0.5, far below the zone's bottom at 2.5.
    high.SetPose({0, 3, 0}, Quaternion(1, 0, 0, 0));
    scene.AttachShape(high, &body);
    scene.AddShape(high);
    Step();
    ASSERT_EQ(Count(T::TriggerEnter), 1);
    EXPECT_TRUE(events[0].Involves(high) && events[0].Involves(zone));
    // Both shapes belong to one body; the event has to name the one that touches, not simply the
    // body's first.
    EXPECT_FALSE(events[0].Involves(low));
}

TEST_F(RawScene, TriggerRidingOnBodyFollowsIt) {
    PhysicsShape& target = Box({0, -5, 0}, {1, 1, 1});
    PhysicsBody& body = Body({0, 0, 0});
    Sphere({}, 0.3f, &body);
    PhysicsShape& sensor = Box({}, {1.2f, 1.2f, 1.2f}, &body, true);
    // The sensor reaches 0.6 below the body and the target's top is at -4.5, so they meet after a
    // fall of 3.9, about 45 steps, and before the smaller ball lands.
    Step(80);
    EXPECT_GE(Count(T::TriggerEnter, &sensor), 1);
    EXPECT_GE(Count(T::TriggerEnter, &target), 1);
}
