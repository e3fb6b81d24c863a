// Physics components read from scene data.
#include "PhysicsWorldFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/DataValue.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

using namespace engine;
using physics_test::PhysicsWorldTest;

namespace {

// Turns JSON text into live objects in the active scene and returns the roots in text order.
// References are resolved only after every object is built, so a component may name an object that
// comes later in the text, and before Wake, so components wake with their links in place. The
// document is static: it outlives the call, and the next call replaces its content.
std::vector<GameObject*> Build(testing_support::TestWorld& tw, const char* text, LoadContext& ctx) {
    static nlohmann::json j;
    j = nlohmann::json::parse(text);
    DataValue v(&j, "objects");
    std::vector<GameObject*> roots = SceneLoader::BuildRoots(v, tw.world().GetSystem<engine::SceneManager>().GetActiveScene(), ctx);
    ctx.ResolveAll();
    SceneLoader::Wake(roots);
    return roots;
}

}  // namespace

TEST_F(PhysicsWorldTest, ComponentsComeFromSceneData) {
    LoadContext ctx("scenes/Physics.json");
    auto roots = Build(tw, R"([
      { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
        "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
      { "name": "Anchor", "transform": { "position": [0, 4, 0] },
        "components": [
          { "type": "Rigidbody", "isKinematic": true },
          { "type": "CapsuleCollider", "radius": 0.25, "height": 1, "isTrigger": true },
          { "type": "SpringJoint", "connectedBody": "Head", "spring": 80, "damper": 25, "maxDistance": 0.5 } ] },
      { "name": "Head", "transform": { "position": [0, 2, 0] },
        "components": [
          { "type": "Rigidbody", "mass": 2, "drag": 1, "constraints": 112 },
          { "type": "SphereCollider", "radius": 0.5 },
          { "type": "HingeJoint", "axis": [0, 0, 1], "useSpring": true,
            "spring": { "spring": 3, "damper": 1, "targetPosition": 10 }, "useLimits": true,
            "limits": { "min": -20, "max": 20 } } ] }
    ])", ctx);
    // Every key and value above is expected to be understood, so a single warning means that some
    // part of the data was not read.
    EXPECT_EQ(ctx.warningCount(), 0);
    ASSERT_EQ(roots.size(), 3u);
    auto* capsule = roots[1]->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
    auto* joint = roots[1]->GetComponent<SpringJoint>();
    ASSERT_NE(joint, nullptr);
    // Anchor names "Head" before Head appears in the text, so this link exists only if ResolveAll
    // ran after the whole build.
    EXPECT_EQ(joint->connectedBody.get(), roots[2]->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(joint->damper, 25.0f);
    auto* head = roots[2]->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(head->mass(), 2.0f);
    // The 112 in the data is 16 + 32 + 64 and has to read back as this constant.
    EXPECT_EQ(head->constraints(), kFreezeRotation);
    auto* hinge = roots[2]->GetComponent<HingeJoint>();
    EXPECT_FLOAT_EQ(hinge->spring.targetPosition, 10.0f);
    EXPECT_FLOAT_EQ(hinge->limits.min, -20.0f);
    // Runs the loaded joints and bodies for a while; the kinematic flag has to survive it.
    tw.Step(20);
    EXPECT_TRUE(roots[1]->GetComponent<Rigidbody>()->isKinematic());
}

// Values of the wrong type or out of range must cost a warning, not the component: each one is
// still created and keeps its default for that field.
TEST_F(PhysicsWorldTest, BadPhysicsDataWarnsAndKeepsDefaults) {
    LoadContext ctx("scenes/Broken.json");
    auto roots = Build(tw, R"([
      { "name": "Crate", "components": [
          { "type": "BoxCollider", "size": "big", "isTrigger": "yes" },
          { "type": "Rigidbody", "mass": "heavy" },
          { "type": "CapsuleCollider", "direction": 7 } ] }
    ])", ctx);
    // Four values in the text are bad; the check asks for at least three warnings.
    EXPECT_GE(ctx.warningCount(), 3);
    ASSERT_EQ(roots.size(), 1u);
    auto* box = roots[0]->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vector3(1.0f));
    EXPECT_FALSE(box->isTrigger());
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<Rigidbody>()->mass(), 1.0f);
    // 7 is a number but no valid direction, so the default 1 stays and the warning quotes the
    // rejected value.
    EXPECT_EQ(roots[0]->GetComponent<CapsuleCollider>()->direction(), 1);
    EXPECT_TRUE(tw.log().Contains("direction 7"));
    // Objects left with defaults still have to go through simulation steps.
    tw.Step(5);
}
