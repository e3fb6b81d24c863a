// Physics queries and joints as components.
#include "PhysicsWorldFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;
using physics_test::PhysicsWorldTest;

// Checks ray and sphere queries and the joint components through the interface that game code
// uses. The query tests place colliders, take one step and then ask, varying the layer mask, the
// length and the trigger rule over the same scene. The joint tests write the components' public
// fields, some of them again while the joint is running, and compare the settled state with a
// value worked out by hand. The wheel test takes no step at all and reads pure geometry.
TEST_F(PhysicsWorldTest, RaycastWithAndWithoutMaskAndPastTrigger) {
    GameObject& zone = Make("Zone", {0, 0, 2});
    Box(zone, Vector3(1.0f), true);
    GameObject& cargo = Make("Cargo", {0, 0, 5});
    cargo.SetLayer(8);
    Box(cargo);
    GameObject& wall = Make("Wall", {0, 0, 9});
    Box(wall);
    tw.Step();

    RaycastHit hit;
    // The zone at z = 2 is nearer, but a plain query passes through triggers. The first solid face
    // is the cargo's, at 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform, &cargo.transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);

    // All bits but that of layer 8 are set, so the ray ignores the cargo and goes on to the wall.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, ~(1u << 8)));
    EXPECT_EQ(hit.transform, &wall.transform());
    // A length of 4 ends short of the cargo's face at 4.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.transform, &zone.transform());
}

TEST_F(PhysicsWorldTest, RaycastSkipsIgnoreRaycastLayerByDefault) {
    GameObject& glass = Make("Glass", {0, 0, 3});
    glass.SetLayer(Physics::kIgnoreRaycastLayer);
    Box(glass);
    tw.Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Naming all layers includes the one that the default mask leaves out, so the same ray now
    // hits.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::AllLayers));
}

TEST_F(PhysicsWorldTest, OverlapSphereByLayerExcludesTriggers) {
    GameObject& a = Make("A", {1, 0, 0});
    a.SetLayer(8);
    Box(a);
    GameObject& b = Make("B", {-1, 0, 0});
    Box(b);
    GameObject& t = Make("T", {0, 1, 0});
    t.SetLayer(8);
    Box(t, Vector3(1.0f), true);
    tw.Step();
    // A's near face is 0.5 away, within the radius. B is as near but on another layer, and T has
    // the right layer but is a trigger.
    auto found = Physics::OverlapSphere({0, 0, 0}, 1.0f, 1u << 8);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &a);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 2u);
}

TEST_F(PhysicsWorldTest, SpringHeadFollowsMovingAnchorAndSettlesAtRestLength) {
    GameObject& anchor = Make("CableJoint", {0, 5, 0});
    Body(anchor, true);
    GameObject& head = Make("Head", {0, 3, 0});
    head.AddComponent<SphereCollider>();
    Rigidbody& headBody = Body(head);
    headBody.SetDrag(2.0f);
    auto& joint = anchor.AddComponent<SpringJoint>();
    joint.connectedBody = &headBody;
    joint.spring = 100.0f;
    joint.damper = 25.0f;
    // By the end of this step the connected anchor has been worked out in the head's own space:
    // the joint's point at y = 5 lies 5 - 3 = 2 above the head.
    tw.Step();
    // Auto-configured: the spring holds the head where it was placed.
    EXPECT_NEAR(joint.connectedAnchor.y, 2.0f, 1e-4f);
    for (int i = 1; i <= 200; ++i) {
        anchor.transform().SetPosition({i * 0.01f, 5, 0});
        tw.Step();
    }
    // A damper changes how fast the head settles, not where, so the resting place below depends
    // only on the spring and the weight.
    joint.damper = 100.0f;  // written at run time
    tw.Step(300);
    Vector3 p = head.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 0.02f);
    // Rest length zero: the head hangs m g / k below its placed offset.
    EXPECT_NEAR(p.y, 3.0f - 9.81f / 100.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, HingeSpringSwingsToTarget) {
    GameObject& gate = Make("Gate", {0, 0, 0});
    Box(gate, {1, 2, 0.1f});
    Rigidbody& rb = Body(gate);
    rb.SetUseGravity(false);
    auto& hinge = gate.AddComponent<HingeJoint>();
    hinge.axis = {0, 1, 0};
    hinge.useSpring = true;
    // The last value is the target angle in degrees.
    hinge.spring = {50.0f, 5.0f, 45.0f};
    tw.Step(300);
    EXPECT_NEAR(hinge.angle(), 45.0f, 1.0f);
    // Changed on a running joint, the target makes the gate swing back 75 degrees through zero.
    hinge.spring.targetPosition = -30.0f;
    tw.Step(300);
    EXPECT_NEAR(hinge.angle(), -30.0f, 1.0f);
}

TEST_F(PhysicsWorldTest, WheelColliderGivesItsWorldCentre) {
    GameObject& car = Make("Car", {2, 1, 0});
    GameObject& w = Make("Wheel", {2, 1, 0}, &car.transform());
    auto& wheel = w.AddComponent<WheelCollider>();
    wheel.center = {0, -0.5f, 0};
    wheel.radius = 0.4f;
    wheel.suspensionDistance = 0.2f;
    // The centre offset is added to the wheel's world position: 1 - 0.5 = 0.5.
    EXPECT_NEAR(wheel.worldCenter().y, 0.5f, 1e-5f);
    Vector3 pos;
    Quaternion rot;
    wheel.GetWorldPose(pos, rot);
    // With no step taken and no ground below, the wheel hangs at the full length of its
    // suspension: 0.5 - 0.2 = 0.3.
    EXPECT_NEAR(pos.y, 0.3f, 1e-5f);
}
