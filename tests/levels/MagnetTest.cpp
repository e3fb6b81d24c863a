/*
 * Checks how magnets pull cargo and how the stabilizer volume catches, sticks and drops it, with
 * button events raised directly in place of touches. One fixture builds a magnet head, with a
 * volume as its child on request; the other builds the volume alone, so that catching can be
 * tested without a pull. Heads, volumes and cargo are put together inactive and switched on once
 * their fields are set. A press changes state within the call, while movement, catching and
 * sticking need the world to be stepped afterwards. The older magnet has one test of its own,
 * which needs no level.
 */
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/events/InputEvents.h"
#include "levels/grabber/GrabberMachineMagnet.h"
#include "levels/grabber/GrabberMachineMagnetObjectStabilizer.h"
#include "levels/grabber/Magnet.h"
#include "tests/levels/LevelFixture.h"

#include <gmock/gmock.h>

using Brackwell::Events::InputEvents;
using Grabber::GrabberMachineMagnet;
using levels_test::LevelFixture;

namespace {

// Gravity and drag are off for the cargo built here, so a velocity it picks up from rest can be
// read as the magnet's pull.
class Magnets : public LevelFixture {
protected:
    // A weightless cargo body (mass 1, no drag) with a small sphere.
    Cargo& MakeCargo(engine::Vector3 at, const std::string& id = "ID_Steel", bool kinematic = false) {
        auto& go = tw.Create(id);
        go.SetActive(false);
        go.transform().SetPosition(at);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetDrag(0.0f);
        // A kinematic body ignores forces, which is how a test stands in for cargo that is already
        // held.
        body.SetKinematic(kinematic);
        auto& cargo = go.AddComponent<Cargo>();
        cargo.cargoID = id;
        go.SetActive(true);
        return cargo;
    }
    // A template of the level's list: an inactive object whose Cargo names the kind.
    engine::Ref<engine::GameObject> MakeTemplate(const std::string& id) {
        // Stays inactive, since it serves as a list entry that names a kind and not as cargo to be
        // pulled.
        auto& go = tw.Create(id + "_Template");
        go.SetActive(false);
        go.AddComponent<Cargo>().cargoID = id;
        return engine::Ref<engine::GameObject>(&go);
    }
    // A still magnet head at `at`, its face on its own object.
    GrabberMachineMagnet& MakeMagnet(engine::Vector3 at, GrabberMachineMagnet::SwitchType type,
                                     bool withStabilizer = false) {
        auto& head = tw.Create("Magnet");
        head.SetActive(false);
        head.transform().SetPosition(at);
        head.AddComponent<engine::Rigidbody>().SetKinematic(true);
        if (withStabilizer) {
            // Created under the inactive head, so the volume becomes active together with the
            // magnet and not before it.
            auto& volume = tw.Create("Stabilizer", &head.transform());
            volume.AddComponent<engine::BoxCollider>().SetTrigger(true);
            stabilizer = &volume.AddComponent<GrabberMachineMagnetObjectStabilizer>();
        }
        auto& magnet = head.AddComponent<GrabberMachineMagnet>();
        magnet.origin = &head.transform();
        // The cargo builder sets no layer, so the pull depends on the Cargo component putting its
        // object on this one.
        magnet.layerMask = engine::LayerMask::GetMask({"Cargo"});
        magnet.switchType = type;
        magnet.distancePoint = at;  // near: no multiplier unless a case moves it
        head.SetActive(true);
        return magnet;
    }
    // The speed the body gains in its first physics step under the magnet.
    float FirstStepSpeed(Cargo& cargo, int maxFrames = 10) {
        // Stops as soon as the body moves, before a second push can add up. With mass 1 the speed
        // is force times step: at a step of 0.02 s, a force of 500 would give 10. A body that is
        // not pulled uses up maxFrames and the result is 0, which is what the case on the radius
        // expects.
        auto* body = cargo.Rigidbody();
        tw.StepUntil([&] { return glm::length(body->velocity()) > 0.0f; }, maxFrames);
        return glm::length(body->velocity());
    }

    // The volume from the last MakeMagnet call that asked for one, null before that. The scene
    // owns it.
    GrabberMachineMagnetObjectStabilizer* stabilizer = nullptr;
};

// One row of the force table. The strength is compared as a speed, after multiplication by the
// fixed time step.
struct ForceCase {
    float distance;       // from the attraction point
    float faceFromPoint;  // the face's distance from `distancePoint`
    float strength;       // expected force on a body of mass 1
};

TEST_F(Magnets, TheForceFallsOffWithDistanceAndDoublesOnlyBeyondTheThreshold) {
    // The full force is 500 and the radius 5. At distance 4 the pull is 500 / 4 = 125, and a face
    // 10.5 from its reference point doubles that to 250. At 0.5 a plain division would give 1000,
    // so this row shows that the force is not raised inside one unit.
    const ForceCase cases[] = {
        {0.5f, 0.0f, 500.0f},   // within one unit: the full force
        {1.0f, 0.0f, 500.0f},
        {4.0f, 0.0f, 125.0f},   // F / r
        {4.0f, 10.0f, 125.0f},  // at the threshold: not yet multiplied
        {4.0f, 10.5f, 250.0f},  // strictly beyond it
        {5.0f, 0.0f, 0.0f},     // on the radius: not pulled
    };
    MakeLevel(10, {50, 50});
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.distance << ", face " << c.faceFromPoint);
        auto& magnet = MakeMagnet({0, 50, 0}, GrabberMachineMagnet::SwitchType::OnOff);
        tw.StepSeconds(0.3f);  // opened by the base's delayed press
        ASSERT_TRUE(magnet.IsOpen());
        // The face is at y = 50, so putting the point straight below it makes the distance equal
        // to faceFromPoint: 10.5 gives a point at y = 39.5. It is set before the cargo exists, so
        // the first pull already uses it.
        magnet.distancePoint = {0, 50.0f - c.faceFromPoint, 0};
        Cargo& cargo = MakeCargo({c.distance, 50, 0});
        float speed = FirstStepSpeed(cargo);
        EXPECT_NEAR(speed, c.strength * engine::Time::fixedDeltaTime(), 1e-3f);
        EXPECT_EQ(magnet.forceMultiplied(), c.faceFromPoint > 10.0f);
        engine::Destroy(&magnet.gameObject());
        engine::Destroy(&cargo.gameObject());
        // Lets the destroyed objects go before the next case, whose cargo would otherwise feel two
        // magnets.
        tw.Step();
    }
}

TEST_F(Magnets, AClosedOnOffMagnetAndAHeldBodyAreNotPulled) {
    MakeLevel(10, {50, 50});
    auto& magnet = MakeMagnet({0, 0, 0}, GrabberMachineMagnet::SwitchType::OnOff);
    Cargo& free = MakeCargo({2, 0, 0});
    Cargo& held = MakeCargo({-2, 0, 0}, "ID_Steel", true);
    tw.StepSeconds(0.1f);  // before the delayed open: off
    // An exact comparison works here because a weightless body at rest that gets no force does not
    // move at all.
    EXPECT_EQ(free.transform().position().x, 2.0f);
    tw.StepSeconds(0.3f);
    EXPECT_LT(free.transform().position().x, 2.0f);
    EXPECT_EQ(held.transform().position().x, -2.0f);
    // For an on-off magnet, state B is the off state.
    InputEvents::ButtonPress(false);
    EXPECT_EQ(magnet.state(), GrabberMachineMagnet::State::B);
    // Read after the press, so that a pull that went on would show up as a difference. With no
    // gravity or drag a coasting body keeps its velocity.
    engine::Vector3 v = free.Rigidbody()->velocity();
    tw.StepSeconds(0.2f);
    EXPECT_NEAR(glm::length(free.Rigidbody()->velocity() - v), 0.0f, 1e-4f);  // coasting, no more pull
}

TEST_F(Magnets, ASorterPullsOnlyTheSelectedKindFromTheFirstFrame) {
    MakeLevel(10, {50, 50});
    // The order matters: the first template names kind A and the second names kind B.
    cm->prefabs = {MakeTemplate("ID_Steel"), MakeTemplate("ID_Copper")};
    auto& magnet = MakeMagnet({0, 0, 0}, GrabberMachineMagnet::SwitchType::Sort, true);
    Cargo& steel = MakeCargo({2, 0, 0}, "ID_Steel");
    Cargo& copper = MakeCargo({0, -3, 0}, "ID_Copper");  // off the line the steel swings along
    // An on-off magnet would still be closed at this point, but a sorter pulls without waiting for
    // the delayed press.
    tw.StepSeconds(0.1f);  // no press yet: state A
    EXPECT_EQ(magnet.selectionA, "ID_Steel");
    EXPECT_EQ(magnet.selectionB, "ID_Copper");
    EXPECT_LT(steel.transform().position().x, 2.0f);
    EXPECT_EQ(copper.transform().position().y, -3.0f);
    // Brings the time to 0.3 s, past the delayed press of the base, so that it cannot change the
    // kind again after the press below.
    tw.StepSeconds(0.2f);
    InputEvents::ButtonPress(false);  // kind B
    EXPECT_TRUE(stabilizer->isActive());  // a sorter's volume never switches off
    EXPECT_TRUE(stabilizer->selectB());
    tw.StepSeconds(0.1f);
    EXPECT_GT(copper.transform().position().y, -3.0f);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
}

// A sorter set up with something missing, and the number of warnings that this must log.
struct SorterFault {
    // How many kinds the level lists, 0 to 2. A sorter needs two.
    int templates;
    bool withStabilizer;
    // Missing templates give one warning together, whether one or both are absent, and a missing
    // stabilizer gives another. One template and no stabilizer therefore makes 1 + 1 = 2.
    int warnings;
};

// Magnets is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SorterFaults : public Magnets, public testing::WithParamInterface<SorterFault> {};

TEST_P(SorterFaults, WarnAtTheFirstFrameAndMatchNothingMissing) {
    const SorterFault c = GetParam();
    MakeLevel(10, {50, 50});
    for (int i = 0; i < c.templates; ++i) cm->prefabs.push_back(MakeTemplate(i == 0 ? "ID_A" : "ID_B"));
    auto& magnet = MakeMagnet({0, 0, 0}, GrabberMachineMagnet::SwitchType::Sort, c.withStabilizer);
    // Its kind is in no template, so it must stay where it is in both states, whichever part is
    // missing.
    Cargo& other = MakeCargo({2, 0, 0}, "ID_Other");
    tw.StepSeconds(0.5f);
    // Moves on to kind B, so that the second selection is tried on the cargo as well as the first.
    InputEvents::ButtonPress(false);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(magnet.selectionA, c.templates > 0 ? "ID_A" : "");
    EXPECT_EQ(magnet.selectionB, c.templates > 1 ? "ID_B" : "");
    EXPECT_EQ(other.transform().position().x, 2.0f);  // no kind matches
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), c.warnings) << testing::PrintToString(tw.log().Texts());
}

INSTANTIATE_TEST_SUITE_P(Magnets, SorterFaults,
                         testing::Values(SorterFault{1, true, 1}, SorterFault{0, true, 1},
                                         SorterFault{2, false, 1}, SorterFault{1, false, 2}));

// The volume on its own, with no magnet to draw cargo in, so the tests place the cargo inside it.
// MakeLevel is not called, and gm and cm stay null.
class Stabilizer : public LevelFixture {
protected:
    // A still volume of a unit box at the origin, scaled by `scale`.
    GrabberMachineMagnetObjectStabilizer& MakeVolume(engine::Vector3 scale) {
        auto& go = tw.Create("Stabilizer");
        go.SetActive(false);
        go.transform().SetLocalScale(scale);
        go.AddComponent<engine::BoxCollider>().SetTrigger(true);
        auto& volume = go.AddComponent<GrabberMachineMagnetObjectStabilizer>();
        go.SetActive(true);
        // Gives the new volume a frame to start before a test raises a press.
        tw.Step();
        return volume;
    }
    Cargo& MakeCargo(engine::Vector3 at) {
        auto& go = tw.Create("Steel");
        go.SetActive(false);
        go.transform().SetPosition(at);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        auto& cargo = go.AddComponent<Cargo>();
        cargo.cargoID = "ID_Steel";
        go.SetActive(true);
        return cargo;
    }
};

TEST_F(Stabilizer, CaughtCargoIsStuckASecondLaterAndDroppedByTheNextPress) {
    auto& volume = MakeVolume({1, 1, 1});
    InputEvents::ButtonPress(true);
    Cargo& cargo = MakeCargo({0, 0, 0});
    tw.StepSeconds(0.3f);  // regrown, caught
    ASSERT_THAT(volume.Cargos(), testing::ElementsAre(&cargo));
    // Caught means listed, not yet stuck: the body stays free until the delay has run out.
    EXPECT_FALSE(cargo.Rigidbody()->isKinematic());
    // Cargo at the centre is reached early in the regrow, so 0.3 + 0.8 = 1.1 s after the press is
    // just past its one second.
    tw.StepSeconds(0.8f);
    EXPECT_TRUE(cargo.Rigidbody()->isKinematic());
    EXPECT_EQ(cargo.transform().parent(), &volume.transform());
    // No step follows this press, so the checks below require the release to happen within the
    // call.
    InputEvents::ButtonPress(false);
    EXPECT_FALSE(volume.isActive());
    EXPECT_FALSE(cargo.Rigidbody()->isKinematic());
    EXPECT_EQ(cargo.transform().parent(), nullptr);
    EXPECT_TRUE(volume.Cargos().empty());
}

TEST_F(Stabilizer, APressCancelsPendingSticksAndTheRegrowCatchesAgain) {
    auto& volume = MakeVolume({1, 1, 1});
    InputEvents::ButtonPress(true);
    // Off the centre, as under a magnet's face: the shrunken volume lets go of it.
    Cargo& cargo = MakeCargo({0, 0.3f, 0});
    tw.StepSeconds(0.3f);
    ASSERT_EQ(volume.Cargos().size(), 1u);
    // Now 0.8 s after the first press, which is still short of the stick one second after the
    // catch.
    tw.StepSeconds(0.5f);
    // Open again while the stick is pending: the volume shrinks to nothing,
    // which sends the cargo's exit, and regrows over 0.2 s.
    InputEvents::ButtonPress(true);
    EXPECT_EQ(volume.transform().localScale(), engine::Vector3(0.0f));
    EXPECT_TRUE(volume.Cargos().empty());
    tw.StepSeconds(0.7f);  // the first entry's stick would have run by now
    EXPECT_FALSE(cargo.Rigidbody()->isKinematic());
    EXPECT_EQ(volume.Cargos().size(), 1u);  // the re-entry
    // The second press came at 0.8 s and the regrow takes 0.2 s, so the new stick is due by about
    // 2.0 s. This step reaches 2.1 s.
    tw.StepSeconds(0.6f);
    EXPECT_TRUE(cargo.Rigidbody()->isKinematic());
    EXPECT_EQ(volume.transform().localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
}

TEST_F(Stabilizer, CargoLeavingTheVolumeIsDroppedOnlyBeyondTheReleaseDistance) {
    // The release distance is the volume's local height / 1.5: 2 for the tall
    // volume, 0.4 for the flat one. The cargo leaves both at x = 1.
    struct Case {
        engine::Vector3 scale;
        bool held;
    };
    for (Case c : {Case{{1, 3, 1}, true}, Case{{1, 0.6f, 1}, false}}) {
        SCOPED_TRACE(c.scale.y);
        auto& volume = MakeVolume(c.scale);
        InputEvents::ButtonPress(true);
        Cargo& cargo = MakeCargo({0, 0, 0});
        tw.StepSeconds(0.3f);
        ASSERT_EQ(volume.Cargos().size(), 1u);
        // Both volumes are 1 wide and end at x = 0.5, while the sphere now begins at 0.9, so the
        // cargo leaves either one. The release distance alone decides the outcome: 1 is less than
        // 2 but more than 0.4.
        cargo.Rigidbody()->SetPosition({1.0f, 0, 0});
        tw.StepSeconds(0.1f);
        EXPECT_EQ(volume.Cargos().size(), c.held ? 1u : 0u);
        // Long enough for the stick to come due. Cargo within the release distance is stuck even
        // though it is outside the box, and dropped cargo must stay free.
        tw.StepSeconds(1.0f);
        EXPECT_EQ(cargo.Rigidbody()->isKinematic(), c.held);
        // Releases the stuck cargo, a child of the volume by now, before the two are destroyed.
        InputEvents::ButtonPress(false);
        engine::Destroy(&volume.gameObject());
        engine::Destroy(&cargo.gameObject());
        tw.Step();
    }
}

TEST_F(Stabilizer, DestroyedCargoIsSkippedWhenStickingAndReleasing) {
    auto& volume = MakeVolume({1, 1, 1});
    InputEvents::ButtonPress(true);
    Cargo& gone = MakeCargo({0, 0, 0});
    // The centres are 0.2 apart, the sum of the two radii, so the spheres touch without
    // overlapping and do not push each other out.
    Cargo& kept = MakeCargo({0.2f, 0, 0});
    tw.StepSeconds(0.3f);
    ASSERT_EQ(volume.Cargos().size(), 2u);
    // Destroyed after the catch but before its stick is due, so the volume has to cope with a
    // cargo that is gone.
    engine::Destroy(&gone.gameObject());
    tw.StepSeconds(1.0f);
    EXPECT_TRUE(kept.Rigidbody()->isKinematic());
    InputEvents::ButtonPress(false);
    EXPECT_FALSE(kept.Rigidbody()->isKinematic());
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
}

TEST_F(Stabilizer, ASorterVolumeCatchesOnlyTheSelectedKindAndDropsAllAtEachFlip) {
    auto& volume = MakeVolume({1, 1, 1});
    volume.SetSelective(true, "ID_Steel", "ID_Copper");
    InputEvents::ButtonPress(true);  // kind A
    Cargo& steel = MakeCargo({0, 0, 0});
    // Built by hand because this fixture's MakeCargo makes steel. It has no position set and so
    // shares the origin with the steel, which leaves the kind as the thing that tells them apart.
    auto& copperObject = tw.Create("Copper");
    copperObject.SetActive(false);
    copperObject.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    copperObject.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    Cargo& copper = copperObject.AddComponent<Cargo>();
    copper.cargoID = "ID_Copper";
    copperObject.SetActive(true);
    // Up to 0.3 s for the regrow and the catch, then one second for the stick.
    tw.StepSeconds(1.3f);
    EXPECT_THAT(volume.Cargos(), testing::ElementsAre(&steel));
    EXPECT_TRUE(steel.Rigidbody()->isKinematic());
    InputEvents::ButtonPress(false);  // kind B: steel dropped, copper caught on the regrow
    EXPECT_FALSE(steel.Rigidbody()->isKinematic());
    tw.StepSeconds(1.3f);
    EXPECT_THAT(volume.Cargos(), testing::ElementsAre(&copper));
    EXPECT_TRUE(copper.Rigidbody()->isKinematic());
}

TEST(OlderMagnet, SwitchesWithEveryPressAndMultipliesAtTheThreshold) {
    testing_support::TestWorld tw;
    auto& reference = tw.Create("Floor");
    // The magnet stays at y = 0, so its height above the floor is exactly 10 and the force is 100
    // * 2 = 200. GrabberMachineMagnet does not multiply at exactly 10, so the two comparisons must
    // be kept apart.
    reference.transform().SetPosition({0, -10, 0});
    auto& go = tw.Create("Magnet");
    go.SetActive(false);
    auto& magnet = go.AddComponent<Magnet>();
    magnet.magneticForce = 100.0f;
    magnet.distanceObject = &reference;
    magnet.layerMask = engine::LayerMask::GetMask({"Cargo"});
    go.SetActive(true);
    tw.Step();
    EXPECT_EQ(magnet.currentForce, 200.0f);  // a height of exactly 10 counts as far
    InputEvents::ButtonPress(true);
    EXPECT_TRUE(magnet.isActive());
    InputEvents::ButtonPress(false);
    EXPECT_FALSE(magnet.isActive());
}

}  // namespace
