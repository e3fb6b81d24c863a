/*
 * Checks the grabber from its cable anchor down to its clamps and its pull on cargo. Input events
 * drive the mover, the clamps and the gravity field, so the tests raise drags and presses and read
 * back positions, angles and spring values. The Mover fixture builds an anchor with a spring and a
 * capsule, and the limiters are imitated by adding to and taking from the stopper counts. The head
 * tests build their own small machines. Many checks sit just before and just after a timer runs
 * out.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Resources.h"
#include "framework/events/InputEvents.h"
#include "levels/grabber/GrabberMachineBucket.h"
#include "levels/grabber/GrabberMachineMover.h"
#include "levels/grabber/GrabberMachineTimber.h"
#include "levels/grabber/GravityField.h"
#include "tests/levels/LevelFixture.h"

#include <gmock/gmock.h>

using Brackwell::Events::InputEvents;
using levels_test::LevelFixture;

namespace {

class Mover : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        auto& anchor = tw.Create("CableJoint");
        anchor.AddComponent<engine::Rigidbody>().SetKinematic(true);
        anchor.AddComponent<engine::SpringJoint>();
        anchor.AddComponent<engine::CapsuleCollider>().SetRadius(1.0f);
        auto& go = tw.Create("Mover");
        // The mover is wired while inactive, so the anchor, the limits and the settings are there
        // when it becomes active.
        go.SetActive(false);
        mover = &go.AddComponent<GrabberMachineMover>();
        mover->cableJoint = &anchor;
        mover->limitMin = {-5, -5};
        mover->limitMax = {5, 5};
        settings = engine::Resources::Load<Brackwell::Settings::DeveloperSettings>("Settings/Settings_Developer");
        mover->developerSettings = settings;
        go.SetActive(true);
        tw.Step();
        // The local object hides the member of the same name, hence this; the member keeps the
        // transform, not the object.
        this->anchor = &anchor.transform();
        spring = anchor.GetComponent<engine::SpringJoint>();
    }
    // No step lies between the two readings, so this measures only what the drag moves within the
    // event call itself.
    engine::Vector3 DragOnce(engine::Vector3 input) {
        engine::Vector3 before = anchor->position();
        InputEvents::Drag(input);
        return anchor->position() - before;
    }
    GrabberMachineMover* mover = nullptr;
    engine::Transform* anchor = nullptr;
    engine::SpringJoint* spring = nullptr;
    engine::Ref<Brackwell::Settings::DeveloperSettings> settings;
};

// Through the mover's own drag: a blocked side takes out the part of the
// drag towards it (a barely-there move passes), never the rest of it.
TEST_F(Mover, BlockedSidesLetTinyMovesThrough) {
    ASSERT_TRUE(settings);
    struct Case {
        int left, bottom;  // limiters inside on each side
        engine::Vector3 drag;
        int signX, signY;  // of the move made
    };
    // The first two cases bracket the tolerance: 0.005 towards the blocked side passes and 0.02
    // does not. The diagonal loses its x part and keeps its y part.
    const Case cases[] = {
        {1, 0, {-0.005f, 0, 0}, -1, 0},  // barely towards the blocked side
        {1, 0, {-0.02f, 0, 0}, 0, 0},
        {1, 0, {-1, -1, 0}, 0, -1},      // the free part of a diagonal stays
        {1, 1, {0, -1, 0}, 0, 0},
        {1, 1, {0, 1, 0}, 0, 1},         // up is never blocked
    };
    auto sign = [](float v) { return (v > 0.0f) - (v < 0.0f); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " bottom " << c.bottom << " drag " << c.drag.x
                                        << "," << c.drag.y);
        for (int i = 0; i < c.left; ++i) mover->UpdateStoppers(Stopper::Left, 1);
        for (int i = 0; i < c.bottom; ++i) mover->UpdateStoppers(Stopper::Bottom, 1);
        engine::Vector3 moved = DragOnce(c.drag);
        // The sign is exact, so a blocked axis must not move at all, not merely very little.
        EXPECT_EQ(sign(moved.x), c.signX);
        EXPECT_EQ(sign(moved.y), c.signY);
        // The stoppers are counts, so what was added is taken away again and the next case starts
        // with no side blocked.
        for (int i = 0; i < c.left; ++i) mover->UpdateStoppers(Stopper::Left, -1);
        for (int i = 0; i < c.bottom; ++i) mover->UpdateStoppers(Stopper::Bottom, -1);
    }
}

TEST_F(Mover, TheAnchorStaysInsideItsRectangle) {
    // The drags outlast the way to the corner, so the anchor is pressed against both limits by the
    // end.
    for (int i = 0; i < 200; ++i) {
        InputEvents::Drag({1, 1, 0});
        tw.Step();
    }
    EXPECT_FLOAT_EQ(anchor->position().x, 5.0f);
    EXPECT_FLOAT_EQ(anchor->position().y, 5.0f);
    InputEvents::Drag({1, 1, 0});
    // Against both limits a further drag moves nothing, and the speed must read zero although
    // there is input.
    EXPECT_EQ(mover->currentSpeed(), 0.0f);
}

TEST_F(Mover, ASideHitStiffensTheSpringForASecond) {
    mover->UpdateStoppers(Stopper::Left, 1);
    EXPECT_EQ(spring->damper, 100.0f);
    tw.StepSeconds(0.9f);
    EXPECT_EQ(spring->damper, 100.0f) << "still stiff just before the second is up";
    tw.StepSeconds(0.2f);
    EXPECT_EQ(spring->damper, 25.0f);
    mover->UpdateStoppers(Stopper::Right, 1);
    tw.StepSeconds(0.5f);
    mover->UpdateStoppers(Stopper::Right, -1);  // leaving: 25 at once, the timer is gone
    EXPECT_EQ(spring->damper, 25.0f);
    // 7 is a marker that the mover doesn't set itself. Had the timer of the right side survived,
    // it would put 25 back half a second later, within the 1 s wait.
    spring->damper = 7.0f;
    tw.StepSeconds(1.0f);
    EXPECT_EQ(spring->damper, 7.0f);
}

TEST_F(Mover, ABottomEntryDuringTheSideTimerNeitherStopsNorRestartsIt) {
    mover->UpdateStoppers(Stopper::Left, 1);
    tw.StepSeconds(0.5f);
    // The bottom entry comes at 0.5 s. Still 100 at 0.9 s shows that it did not end the timer, and
    // 25 at 1.1 s that it did not restart it, as a restarted one would run until 1.5 s.
    mover->UpdateStoppers(Stopper::Bottom, 1);
    EXPECT_EQ(spring->damper, 100.0f);
    tw.StepSeconds(0.4f);
    EXPECT_EQ(spring->damper, 100.0f) << "0.9 s after the side hit";
    tw.StepSeconds(0.2f);
    EXPECT_EQ(spring->damper, 25.0f) << "back to rest one second after the side hit";
    // A bottom entry alone leaves the damper as it is.
    spring->damper = 7.0f;
    mover->UpdateStoppers(Stopper::Bottom, 1);
    tw.StepSeconds(1.5f);
    EXPECT_EQ(spring->damper, 7.0f);
}

TEST_F(Mover, TwoCollidersInALimiterBlockUntilBothLeave) {
    mover->UpdateStoppers(Stopper::Right, 1);
    mover->UpdateStoppers(Stopper::Right, 1);
    // The count goes 1, 2, 1, so the side is still blocked; only the next exit brings it to 0 and
    // frees it.
    mover->UpdateStoppers(Stopper::Right, -1);
    EXPECT_EQ(DragOnce({1, 0, 0}).x, 0.0f);
    mover->UpdateStoppers(Stopper::Right, -1);
    EXPECT_GT(DragOnce({1, 0, 0}).x, 0.0f);
}

TEST_F(Mover, ThePressWidensTheAnchorCollider) {
    auto* capsule = anchor->GetComponent<engine::CapsuleCollider>();
    // An opening press widens the capsule from the 1 given in SetUp to 9, and a closing press
    // brings it back.
    InputEvents::ButtonPress(true);
    EXPECT_EQ(capsule->radius(), 9.0f);
    InputEvents::ButtonPress(false);
    EXPECT_EQ(capsule->radius(), 1.0f);
}

class Heads : public LevelFixture {};

TEST_F(Heads, TheMachineOpensItselfAndEveryPressSwingsTheClamps) {
    auto& head = tw.Create("Bucket");
    auto& left = tw.Create("L", &head.transform());
    auto& right = tw.Create("R", &head.transform());
    head.SetActive(false);
    auto& bucket = head.AddComponent<Grabber::Derived::GrabberMachineBucket>();
    bucket.leftClamp = &left;
    bucket.rightClamp = &right;
    head.SetActive(true);
    std::vector<bool> presses;
    // Added before the first step, so the press that the machine raises by itself is recorded too.
    // It must be the only one, and an opening one.
    auto id = InputEvents::OnButtonPress.AddListener([&](bool open) { presses.push_back(open); });
    tw.Step();
    tw.StepSeconds(0.25f);
    EXPECT_THAT(presses, ::testing::ElementsAre(true));
    EXPECT_TRUE(bucket.IsOpen());
    tw.StepSeconds(1.0f);
    EXPECT_NEAR(left.transform().localEulerAngles().z, 35.0f, 0.01f);
    // The right clamp mirrors the left at -35 degrees, which is read back as 325 because the
    // angles run from 0 to 360.
    EXPECT_NEAR(right.transform().localEulerAngles().z, 360.0f - 35.0f, 0.01f);
    InputEvents::ButtonPress(false);
    tw.StepSeconds(1.0f);
    EXPECT_NEAR(left.transform().localEulerAngles().z, 0.0f, 0.01f);
    InputEvents::OnButtonPress.RemoveListener(id);
}

TEST_F(Heads, TheTimberClawClosesLessUnderLoad) {
    auto& head = tw.Create("Claw");
    auto& left = tw.Create("L", &head.transform());
    auto& right = tw.Create("R", &head.transform());
    auto& fieldObject = tw.Create("Field", &head.transform());
    auto& field = fieldObject.AddComponent<GravityField>();
    head.SetActive(false);
    auto& claw = head.AddComponent<Grabber::Derived::GrabberMachineTimber>();
    claw.leftClamp = &left;
    claw.rightClamp = &right;
    claw.gravityField = &field;
    claw.cargoLayer = engine::LayerMask::GetMask({"Cargo"});
    head.SetActive(true);
    tw.Step();
    tw.StepSeconds(0.3f);  // past the automatic open
    claw.Close();
    tw.StepSeconds(1.0f);
    // Without a load the left clamp closes to -50, read as 310, and the right one to 50.
    EXPECT_NEAR(left.transform().localEulerAngles().z, 360.0f - 50.0f, 0.01f);
    EXPECT_NEAR(right.transform().localEulerAngles().z, 50.0f, 0.01f);
    EXPECT_EQ(field.radius, 2.0f);

    // Logs of height 4 below the claw: a load of 2 each.
    for (int i = 0; i < 5; ++i) {
        auto& log = tw.Create("Log");
        log.SetLayer(engine::LayerMask::NameToLayer("Cargo"));
        // The five logs stand side by side, at x from -2 to 2.
        log.transform().SetPosition({static_cast<float>(i) - 2.0f, -5.41f, 0});
        log.transform().SetLocalScale({1, 4, 1});
        log.AddComponent<engine::BoxCollider>();
    }
    tw.Step();
    // The load counts at the moment of closing, so the claw is closed again with the logs in
    // place. Five logs of 2 make 10, which stops the left clamp at 20 instead of -50 and doubles
    // the field's radius.
    claw.Close();
    tw.StepSeconds(1.0f);
    EXPECT_NEAR(left.transform().localEulerAngles().z, 20.0f, 0.01f);
    EXPECT_EQ(field.radius, 4.0f);
}

TEST_F(Heads, TheGravityFieldPullsHoldsAndReleases) {
    auto& fieldObject = tw.Create("Field");
    fieldObject.SetActive(false);
    auto& field = fieldObject.AddComponent<GravityField>();
    field.radius = 3.0f;
    field.pullStrength = 5.0f;
    field.cargo = engine::LayerMask::GetMask({"Cargo"});
    fieldObject.SetActive(true);
    auto& item = tw.Create("Item");
    item.SetLayer(engine::LayerMask::NameToLayer("Cargo"));
    // At 1.5 the item is well inside the field's radius of 3.
    item.transform().SetPosition({1.5f, 0, 0});
    item.AddComponent<engine::SphereCollider>();
    auto& body = item.AddComponent<engine::Rigidbody>();
    // With gravity off, movement can only come from the field.
    body.SetUseGravity(false);
    tw.Step();
    InputEvents::ButtonPress(false);  // close: pull
    tw.Step(5);
    EXPECT_LT(item.transform().position().x, 1.5f);
    ASSERT_EQ(field.ObjectList().size(), 1u);
    tw.StepSeconds(1.0f);  // held
    // A held item no longer obeys physics and moves as a child of the field; the release below has
    // to undo both and also take it off the list.
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(item.transform().parent(), &fieldObject.transform());
    InputEvents::ButtonPress(true);  // open: dropped 0.05 s later
    // 0.1 s leaves room for the 0.05 s delay of the drop.
    tw.StepSeconds(0.1f);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_EQ(item.transform().parent(), nullptr);
    EXPECT_TRUE(field.ObjectList().empty());
}

}  // namespace
