/*
 * Tests small prop components, first one at a time in worlds built by hand, then together in two
 * loaded levels. The single tests build their objects in code, set the component's fields, step
 * the world so that it wakes and runs, and read the outcome from transforms, joints, materials or
 * the log. Where a field must be in place at wake-up, the object stays inactive until everything
 * is set. Failures a prop can only report, such as a missing hinge or generator, are checked as
 * warnings in the world's log.
 */
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "levels/cargo/CargoGenerator.h"
#include "levels/world/CenterOfMass.h"
#include "levels/world/HingeSpringTargetSetter.h"
#include "levels/world/MaterialColorRandomizer.h"
#include "levels/world/MaterialTextureMover.h"
#include "levels/world/ParentToContainer.h"
#include "levels/world/RefreshJointAnchor.h"
#include "levels/world/WheelController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>

using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

namespace {

// GoogleTest builds a new fixture for each test, so the world, its log and the shared material
// start afresh. Within one test they carry over, which is why the looping tests destroy their
// objects before the next case.
class Props : public ::testing::Test {
protected:
    // A cube drawn with `shared`; its components wake when the test says.
    engine::GameObject& MakeCube(const std::string& name) {
        auto& go = tw.Create(name);
        // Inactive before any component is added, so a test can still fill in fields such as a
        // colour list before they are read at wake-up.
        go.SetActive(false);
        go.AddComponent<engine::MeshFilter>().primitive = "Cube";
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&shared);
        return go;
    }
    // A kinematic box that triggers can see, moved by hand.
    engine::GameObject& MakeCrate(const std::string& name, Vector3 at, engine::Transform* parent = nullptr) {
        auto& go = tw.Create(name, parent);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        // Kinematic, so neither gravity nor contacts move the crate and it stays exactly where a
        // test puts it.
        go.AddComponent<engine::Rigidbody>().SetKinematic(true);
        return go;
    }
    // The tolerance holds for each axis on its own, not for the distance between the points.
    static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }

    testing_support::TestWorld tw;
    engine::Material shared{"Lit"};
};

TEST_F(Props, TheHingeSpringSwingsToItsTargetKeepingForceAndDamper) {
    auto& gate = tw.Create("Gate");
    gate.SetActive(false);
    // Without gravity only the spring turns the gate, so the angle checked at the end comes from
    // the spring.
    gate.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& hinge = gate.AddComponent<engine::HingeJoint>();
    hinge.useSpring = true;
    // Stiffness 50, damper 5 and a starting target of 10; the swing may change only the last.
    hinge.spring = {50.0f, 5.0f, 10.0f};
    auto& setter = gate.AddComponent<HingeSpringTargetSetter>();
    setter.hingeJoint = &hinge;
    setter.maxTargetPos = 90.0f;
    setter.duration = 1.0f;
    setter.delay = 0.2f;
    setter.ease = engine::Ease::Linear;
    gate.SetActive(true);
    tw.Step();

    setter.SetTargetToMax();
    tw.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(hinge.spring.targetPosition, 10.0f);  // still waiting
    // 0.7 s after the call, less the 0.2 s delay, is 0.5 s into a 1 s linear swing: 10 + 0.5 * (90
    // - 10) = 50. The tolerance of 2 allows for 0.025 s of stepping error at 80 a second.
    tw.StepSeconds(0.6f);                                  // half way through the swing
    EXPECT_NEAR(hinge.spring.targetPosition, 50.0f, 2.0f);
    EXPECT_FLOAT_EQ(hinge.spring.spring, 50.0f);
    EXPECT_FLOAT_EQ(hinge.spring.damper, 5.0f);
    // 1.7 s after the call, well past the end at 1.2 s, so the target must rest exactly on the
    // maximum.
    tw.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(hinge.spring.targetPosition, 90.0f);
    EXPECT_GT(hinge.angle(), 20.0f);  // the hinge follows its spring

    // Without a hinge the call says so and nothing runs.
    setter.hingeJoint = nullptr;
    setter.SetTargetToMax();
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "No hingeJoint assigned"));
}

TEST_F(Props, TheTextureScrollsForEverWithoutJumpingBack) {
    auto& belt = MakeCube("Belt");
    auto& mover = belt.AddComponent<MaterialTextureMover>();
    mover.offset = {0.3f, -0.4f};  // 0.5 long: one loop a second at 0.5 a second
    mover.speed = 0.5f;
    // A start other than zero shows that the scroll is added to the offset the material already
    // has.
    shared.SetMainTextureOffset({1.0f, 1.0f});
    belt.SetActive(true);
    tw.Step();
    ASSERT_NE(mover.material(), nullptr);
    EXPECT_NE(mover.material(), &shared);  // the renderer's own copy scrolls

    const Vector2 dir = glm::normalize(mover.offset);
    float elapsed = 0.0f;
    // These are times since the start, so each round steps only the difference. At 3.25 s the belt
    // is past three loops: 1.625 must have been travelled, where a scroll that jumped back each
    // loop would show 0.125.
    for (float t : {0.5f, 1.5f, 3.25f}) {
        SCOPED_TRACE(t);
        tw.StepSeconds(t - elapsed);
        elapsed = t;
        const Vector2 moved = mover.material()->mainTextureOffset() - Vector2(1.0f, 1.0f);
        const float travelled = glm::dot(moved, dir);
        EXPECT_NEAR(travelled, 0.5f * t, 0.05f);
        // The second vector is the direction turned by a right angle, so any sideways drift shows
        // here.
        EXPECT_NEAR(glm::dot(moved, Vector2(-dir.y, dir.x)), 0.0f, 1e-3f);  // along the offset only
    }
    // The shared material must keep its offset, or every other object drawn with it would scroll
    // too.
    EXPECT_EQ(shared.mainTextureOffset(), Vector2(1.0f, 1.0f));
}

TEST_F(Props, TheZoneHangsLooseObjectsUnderTheGeneratorWhileInside) {
    auto& generator = tw.Create("Generator");
    generator.SetActive(false);
    generator.transform().SetPosition({-5, 2, 0});
    // Switched off before it wakes: the zone needs the generator only as something to find and
    // hang objects under.
    generator.AddComponent<CargoGenerator>().SetEnabled(false);
    generator.SetActive(true);
    auto& zone = tw.Create("Zone");
    // The box reaches 1 to each side of the origin, so crates at x = 5 or 6 are outside and those
    // at 0.2 inside.
    zone.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    zone.AddComponent<engine::Rigidbody>().SetKinematic(true);
    auto& adopter = zone.AddComponent<ParentToContainer>();
    tw.Step();
    ASSERT_EQ(adopter.cargoGenerator(), &generator);
    EXPECT_TRUE(zone.GetComponent<engine::BoxCollider>()->isTrigger());

    auto& holder = tw.Create("Holder");
    auto& shelf = tw.Create("Shelf");
    auto& loose = MakeCrate("Loose", {5, 0, 0});
    auto& held = MakeCrate("Held", {5, 0, 0}, &holder.transform());
    auto& moved = MakeCrate("Moved", {5, 0, 0});
    // The crates are first stepped outside, so the move that follows is a real entry.
    tw.Step(2);
    for (auto* go : {&loose, &held, &moved}) go->transform().SetPosition({0.2f, 0.1f, 0});
    tw.Step(3);
    EXPECT_EQ(loose.transform().parent(), &generator.transform());
    // The generator stands at (-5, 2, 0), so a crate that kept its local position instead would be
    // off by that much.
    ExpectNear(loose.transform().position(), {0.2f, 0.1f, 0});  // the world pose stays
    EXPECT_EQ(held.transform().parent(), &holder.transform());
    EXPECT_EQ(moved.transform().parent(), &generator.transform());
    moved.transform().SetParent(&shelf.transform(), true);  // hung elsewhere while inside

    for (auto* go : {&loose, &held, &moved}) go->transform().SetPosition({6, 0, 0});
    tw.Step(3);
    // Only a crate still hanging under the generator is let go on leaving; one with its own
    // parent, or rehung meanwhile, keeps the parent it has.
    EXPECT_EQ(loose.transform().parent(), nullptr);
    ExpectNear(loose.transform().position(), {6, 0, 0});
    EXPECT_EQ(held.transform().parent(), &holder.transform());
    EXPECT_EQ(moved.transform().parent(), &shelf.transform());
}

TEST_F(Props, AZoneInALevelWithoutGeneratorWarnsAndAdoptsNothing) {
    auto& zone = tw.Create("Zone");
    zone.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    zone.AddComponent<engine::Rigidbody>().SetKinematic(true);
    zone.AddComponent<ParentToContainer>();
    tw.Step();
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "No CargoGenerator in the level"));
    auto& loose = MakeCrate("Loose", {5, 0, 0});
    tw.Step(2);
    // In and out again, so both entering and leaving happen without a generator to hang under.
    loose.transform().SetPosition({0, 0, 0});
    tw.Step(3);
    loose.transform().SetPosition({5, 0, 0});
    tw.Step(3);
    EXPECT_EQ(loose.transform().parent(), nullptr);
}

TEST_F(Props, TheConnectedAnchorFollowsItsAdjustmentAtTheNextFrame) {
    struct Case {
        bool left, right;
        float x;
    };
    // From an anchor of 1.0 and an adjustment of 0.5, left alone gives 0.5 and right alone 1.5;
    // with both flags or neither it stays at 1.0.
    for (Case c : {Case{true, false, 0.5f}, Case{false, true, 1.5f}, Case{true, true, 1.0f},
                   Case{false, false, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right);
        auto& flap = tw.Create("Flap");
        flap.SetActive(false);
        flap.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        auto& hinge = flap.AddComponent<engine::HingeJoint>();
        // Otherwise the joint would work out its connected anchor itself and hide the value under
        // test.
        hinge.autoConfigureConnectedAnchor = false;
        auto& anchor = flap.AddComponent<RefreshJointAnchor>();
        anchor.hjoint = &hinge;
        anchor.anchorX = 1.0f;
        anchor.leftOffset = c.left;
        anchor.rightOffset = c.right;
        flap.SetActive(true);
        tw.Step();
        ExpectNear(hinge.connectedAnchor, {1.0f, 0, 0});
        anchor.AdjustAnchor(0.5f);
        tw.Step();
        ExpectNear(hinge.connectedAnchor, {c.x, 0, 0});
        engine::Destroy(&flap);
        tw.Step();
    }
}

TEST_F(Props, TheColourIsOneOfTheListAndEveryOneTurnsUp) {
    const std::vector<engine::Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Grey is not in the list, so a crate that was never coloured fails the index check below.
    shared.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    std::set<int> seen;
    // If the three colours are equally likely, 30 crates miss one of them about once in 60,000
    // runs.
    for (int i = 0; i < 30; ++i) {
        auto& crate = MakeCube("Crate");
        auto& randomizer = crate.AddComponent<MaterialColorRandomizer>();
        randomizer.colors = colors;
        crate.SetActive(true);
        tw.Step();
        const engine::Color got = crate.GetComponent<engine::MeshRenderer>()->material()->GetColor(
            MaterialColorRandomizer::BaseColor());
        int index = -1;
        for (size_t k = 0; k < colors.size(); ++k)
            if (got == colors[k]) index = static_cast<int>(k);
        ASSERT_GE(index, 0) << "a colour from outside the list";
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), colors.size());
    // Each crate colours its renderer's own copy; the material they share stays grey.
    EXPECT_EQ(shared.color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    // With no colours the prop keeps its own and the level hears why.
    auto& plain = MakeCube("Plain");
    plain.AddComponent<MaterialColorRandomizer>();
    plain.SetActive(true);
    tw.Step();
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "No colors to choose from"));
    EXPECT_EQ(plain.GetComponent<engine::MeshRenderer>()->material()->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(Props, TheWheelSitsOnTheGroundOrHangsAtFullSuspension) {
    struct Case {
        const char* what;
        float groundTop;  // NaN: no ground
        float meshY;
    };
    // NaN marks the case without ground. It equals nothing, not even itself, so it has to be
    // tested with isnan.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The wheel's centre at y = 2, radius 0.5, suspension 0.3: ground is in
    // reach down to y = 1.2.
    for (Case c : {Case{"ground in reach", 1.6f, 2.1f}, Case{"ground just in reach", 1.25f, 1.75f},
                   Case{"ground out of reach", 1.0f, 1.7f}, Case{"no ground", nan, 1.7f}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* ground = nullptr;
        if (!std::isnan(c.groundTop)) {
            ground = &tw.Create("Ground");
            // The box is 1 high, so its centre lies half a unit below the wanted top.
            ground->transform().SetPosition({0, c.groundTop - 0.5f, 0});
            ground->AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
        }
        auto& car = tw.Create("Car");
        car.transform().SetPosition({1, 1.5f, 0});
        auto& wheel = car.AddComponent<engine::WheelCollider>();
        wheel.center = {0, 0.5f, 0};
        wheel.radius = 0.5f;
        wheel.suspensionDistance = 0.3f;
        auto& mesh = tw.Create("WheelMesh");
        mesh.AddComponent<WheelController>().wheelC = &wheel;
        tw.Step(2);
        auto& controller = *mesh.GetComponent<WheelController>();
        ExpectNear(controller.wheelCCenter, {1, 2, 0});
        ExpectNear(mesh.transform().position(), {1, c.meshY, 0});
        // Ground left over from one case would hold up the wheel of the next; in the last case
        // there is none to destroy.
        for (auto* go : {ground, &car, &mesh})
            if (go) engine::Destroy(go);
        tw.Step();
    }
}

TEST_F(Props, TheCentreOfMassLandsOnTheMarkerWhereverTheBodyStands) {
    struct Case {
        const char* what;
        Vector3 bodyAt, bodyEuler, markerLocal;
        bool onGrandchild;
    };
    // At the origin local and world positions agree, so only the moved and turned cases catch a
    // mix-up of the two. In the last one the lid's offset counts as well: the marker lies at (0.2,
    // -0.1, 0) in the crate's own space.
    for (Case c : {Case{"at the origin", {0, 0, 0}, {0, 0, 0}, {0, -0.5f, 0}, false},
                   Case{"moved", {3, 1, -2}, {0, 0, 0}, {0, -0.5f, 0.25f}, false},
                   Case{"moved and turned", {3, 1, -2}, {0, 90, 30}, {0.5f, -0.5f, 0.25f}, false},
                   Case{"below a child", {-2, 4, 0}, {0, 0, 45}, {0.2f, -0.4f, 0}, true}}) {
        SCOPED_TRACE(c.what);
        auto& crate = tw.Create("Crate");
        // Kept inactive until the marker hangs in place, so that it wakes with the body already
        // above it.
        crate.SetActive(false);
        crate.transform().SetPosition(c.bodyAt);
        crate.transform().SetRotation(engine::QuaternionFromEuler(c.bodyEuler));
        crate.AddComponent<engine::BoxCollider>();
        crate.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        engine::Transform* parent = &crate.transform();
        if (c.onGrandchild) {
            auto& lid = tw.Create("Lid", parent);
            lid.transform().SetLocalPosition({0, 0.3f, 0});
            parent = &lid.transform();
        }
        auto& marker = tw.Create("Marker", parent);
        marker.transform().SetLocalPosition(c.markerLocal);
        auto& com = marker.AddComponent<Utilities::CenterOfMass>();
        crate.SetActive(true);
        tw.Step(2);
        ASSERT_EQ(com.body(), crate.GetComponent<engine::Rigidbody>());
        ExpectNear(com.body()->worldCenterOfMass(), marker.transform().position());
        ExpectNear(crate.transform().position(), c.bodyAt);  // the body itself stays put
        engine::Destroy(&crate);
        tw.Step();
    }
    // A marker with no body above it says so.
    tw.Create("Stray").AddComponent<Utilities::CenterOfMass>();
    tw.Step();
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "No rigid body here or above"));
}

}  // namespace

namespace {

// The props as the levels place them: the bucket level's belt runs, the car
// level's parked cart stands on its wheels, coloured from its list.
TEST(PlacedProps, RunInTheirLevels) {
    struct Case {
        const char* scene;
        int movers, wheels, randomizers;
    };
    for (Case c : {Case{"Level_Bucket_01", 1, 0, 0}, Case{"Level_Cars_01", 0, 4, 1}}) {
        SCOPED_TRACE(c.scene);
        // A world for each scene, so the props and warnings of one level are not counted in the
        // next.
        testing_support::TestWorld tw;
        ASSERT_NE(tw.LoadScene(c.scene), nullptr);
        tw.Step(2);
        auto movers = engine::FindObjectsOfType<MaterialTextureMover>();
        auto wheels = engine::FindObjectsOfType<WheelController>();
        EXPECT_EQ(static_cast<int>(movers.size()), c.movers);
        EXPECT_EQ(static_cast<int>(wheels.size()), c.wheels);
        EXPECT_EQ(static_cast<int>(engine::FindObjectsOfType<MaterialColorRandomizer>().size()), c.randomizers);
        std::vector<Vector2> before;
        for (auto* m : movers) before.push_back(m->material()->mainTextureOffset());
        tw.StepSeconds(1.0f);
        for (size_t i = 0; i < movers.size(); ++i) EXPECT_NE(movers[i]->material()->mainTextureOffset(), before[i]);
        for (auto* w : wheels) {
            ASSERT_TRUE(w->wheelC);
            // On the floor (its top at y = 0), the wheel's radius up.
            EXPECT_NEAR(w->transform().position().y, w->wheelC->radius, 1e-3f) << w->gameObject().name;
        }
        // The props warn when something they need is missing, so a silent log also shows that the
        // scenes are wired up.
        EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts(LogLevel::Warning));
    }
}

}  // namespace
