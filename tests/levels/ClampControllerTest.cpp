// The older standalone clamp controllers of the bucket and the claw, and the
// stopper rule both movers share.
#include "framework/events/InputEvents.h"
#include "levels/grabber/GrabController.h"
#include "levels/grabber/GrabControllerTimber.h"
#include "levels/grabber/Stopper.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using Brackwell::Events::InputEvents;

namespace {

struct Head {
    Grabber::ClampController* controller = nullptr;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
};

template <class T>
Head MakeHead(testing_support::TestWorld& tw, const std::function<void(T&)>& configure) {
    auto& go = tw.Create("Head");
    go.SetActive(false);
    Head h;
    h.left = &tw.Create("LeftClamp", &go.transform());
    h.right = &tw.Create("RightClamp", &go.transform());
    T& c = go.AddComponent<T>();
    c.leftClamp = h.left;
    c.rightClamp = h.right;
    c.openDuration = c.closeDuration = 0.2f;
    configure(c);
    h.controller = &c;
    go.SetActive(true);
    return h;
}

// Angles about z read back in 0..360; these are in -180..180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
float LeftZ(const Head& h) { return Signed(h.left->transform().localEulerAngles().z); }
float RightZ(const Head& h) { return Signed(h.right->transform().localEulerAngles().z); }

TEST(ClampControllers, SwingTheClampsMirroredOnPressesAndIgnoreARepeatedOne) {
    struct Case {
        const char* name;
        std::function<Head(testing_support::TestWorld&)> make;
        float open, closed;  // the left clamp's angle about z
    };
    const Case cases[] = {
        {"bucket",
         [](testing_support::TestWorld& tw) {
             return MakeHead<Grabber::GrabController>(tw, [](Grabber::GrabController& c) {
                 c.openRotation = {0, 0, 35};
                 c.closeRotation = {0, 0, 5};
             });
         },
         35.0f, 5.0f},
        // Nothing held: the claw closes to its smallest angle.
        {"claw",
         [](testing_support::TestWorld& tw) {
             return MakeHead<Grabber::GrabControllerTimber>(tw, [](Grabber::GrabControllerTimber& c) {
                 c.openAngle = 65.0f;
                 c.closeAngleMin = 50.0f;
             });
         },
         65.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld tw;
        Head h = c.make(tw);
        InputEvents::ButtonPress(false);  // it starts closed: nothing moves
        tw.StepSeconds(0.5f);
        EXPECT_NEAR(LeftZ(h), 0.0f, 0.01f);

        InputEvents::ButtonPress(true);
        tw.StepSeconds(0.1f);
        InputEvents::ButtonPress(true);  // a repeat does not restart the swing
        tw.StepSeconds(0.15f);
        EXPECT_NEAR(LeftZ(h), c.open, 0.05f);
        EXPECT_NEAR(RightZ(h), -c.open, 0.05f);

        InputEvents::OverrideButtonPress(false);
        tw.StepSeconds(0.5f);
        EXPECT_NEAR(LeftZ(h), c.closed, 0.05f);
        EXPECT_TRUE(h.controller->IsEmpty());
    }
}

TEST(Stoppers, ADragTowardsABlockedSideIsTakenOutButNeverUpwardsOrBarely) {
    struct Case {
        engine::Vector3 drag;
        int left, right, bottom;
        engine::Vector2 moved;
    };
    const Case cases[] = {
        {{-1, -1, 0}, 0, 0, 0, {-1, -1}},   // nothing blocked
        {{-1, 0.5f, 0}, 1, 0, 0, {0, 0.5f}},   // left blocked
        {{1, 0, 0}, 1, 0, 0, {1, 0}},          // away from the blocked side
        {{1, 0, 0}, 0, 2, 0, {0, 0}},          // right blocked by two limiters
        {{-0.01f, 0, 0}, 1, 0, 0, {-0.01f, 0}},  // barely towards it: let through
        {{0, -1, 0}, 0, 0, 1, {0, 0}},         // bottom blocked
        {{0, 1, 0}, 1, 1, 1, {0, 1}},          // upwards is never blocked
    };
    for (const Case& c : cases) {
        engine::Vector2 moved = Stoppers::Unblocked(c.drag, c.left, c.right, c.bottom);
        EXPECT_EQ(moved, c.moved) << c.drag.x << "," << c.drag.y;
    }
    int left = 0, right = 0, bottom = 0;
    Stoppers::Count(Stopper::Right, 1, left, right, bottom);
    Stoppers::Count(Stopper::Right, 1, left, right, bottom);
    Stoppers::Count(Stopper::Bottom, 1, left, right, bottom);
    Stoppers::Count(Stopper::Right, -1, left, right, bottom);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(bottom, 1);
}

}  // namespace
