/*
 * Builds a small tutorial level in code and checks, moment by moment, which controls and hints the
 * player has. Build makes the objects while the level is inactive, wakes them together and listens
 * on two event channels; PlayerPress, GrabberTo and Steers then play the part of the player, and
 * Now gathers the result into one Seen value to compare. The tests share no level, but the steps
 * inside one test build on each other, so their order matters. The last test leaves Build out and
 * follows a lone hint hand along its waypoints.
 */
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/tween/Tweens.h"
#include "framework/events/InputEvents.h"
#include "framework/events/TutorialEvents.h"
#include "levels/grabber/GrabberMachine.h"
#include "levels/ui/FunnelArrow.h"
#include "levels/ui/FunnelOutline.h"
#include "levels/ui/GameplayControlTutorial.h"
#include "levels/ui/GameplayControlUI.h"
#include "levels/ui/GrabControlTutorial.h"
#include "levels/ui/LevelUI.h"
#include "levels/ui/TutorialHandMovementUI.h"
#include "levels/ui/TutorialHandler.h"
#include "levels/ui/TutorialUI.h"
#include "levels/world/BoatHandler.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using Brackwell::Events::InputEvents;
using engine::Vector3;

namespace {

// What the player can see and do at one moment of the tutorial.
struct Seen {
    bool steers;      // the joystick moves the grabber
    bool button;      // the grab button is on screen
    bool pressHint;   // the press hint over the button
    bool joystickHint;
    bool outline;     // the funnel's outline
    bool arrow;       // the arrow to the funnel
    // Lets one EXPECT_EQ compare all six flags, so a step that changes something it should leave
    // alone fails as well.
    bool operator==(const Seen&) const = default;
};

// gtest finds this operator through the type's namespace and uses it to print both sides of a
// failed comparison by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "steers " << s.steers << ", button " << s.button << ", press hint " << s.pressHint
              << ", joystick hint " << s.joystickHint << ", outline " << s.outline << ", arrow " << s.arrow;
}

// A tutorial level's pieces built in code: the controls with their tutorial,
// the hints, the funnel with its handler, outline and arrow, two heads that
// open themselves, the grabber's body tagged "Grabber", the ship's door and
// the progress display.
class TutorialSteps : public ::testing::Test {
protected:
    // With tutorial false the level has the same parts except the funnel area with its
    // TutorialHandler, which is how the tests get a level outside the tutorial. grabberAt is both
    // where the grabber stands and the start position its GrabControlTutorial is given.
    void Build(bool tutorial, Vector3 grabberAt = {-6, 0, 0}) {
        auto& level = tw.Create("Level");
        // Kept inactive until all parts exist and their references are set, so that no component
        // wakes to a half-built level.
        level.SetActive(false);

        auto& controls = tw.Create("Controls", &level.transform());
        button = &tw.Create("GrabButton", &controls.transform()).AddComponent<engine::Button>();
        stick = &tw.Create("Joystick", &controls.transform()).AddComponent<engine::Joystick>();
        controlUI = &controls.AddComponent<UI::GameplayControlUI>();
        controlUI->grabButton = button;
        controlTutorial = &controls.AddComponent<Managers::Tutorial::GameplayControlTutorial>();
        controlTutorial->grabButton = button;

        auto& progress = tw.Create("Progress", &level.transform());
        progressGroup = &progress.AddComponent<engine::CanvasGroup>();
        // Halfway on purpose: the tests expect 0 in the tutorial and 1 outside it, and neither can
        // pass unless something really wrote the alpha.
        progressGroup->SetAlpha(0.5f);
        progress.AddComponent<LevelUI>();

        auto& hints = tw.Create("Hints", &level.transform());
        hand = &tw.Create("HandButton", &hints.transform());
        press = &tw.Create("PressButton", &hints.transform());
        fourDirection = &tw.Create("FourDirection", &hints.transform());
        // The hints start hidden, so a hint that a test sees was switched on by the code under
        // test.
        for (auto* go : {hand, press, fourDirection}) go->SetActive(false);
        hintsUI = &hints.AddComponent<UI::TutorialUI>();
        hintsUI->handButton = hand;
        hintsUI->pressButton = press;
        hintsUI->fourDirection = fourDirection;

        auto& funnel = tw.Create("Funnel", &level.transform());
        funnel.AddComponent<engine::MeshFilter>().primitive = "Cube";
        funnel.AddComponent<engine::MeshRenderer>();
        outline = &funnel.AddComponent<engine::Outline>();
        // The alpha of 0.25 is the low end of the pulse that the outline test samples; red 1 and
        // blue 0 are checked there too, to show that the colour itself is left alone.
        outline->outlineColor = {1, 1, 0, 0.25f};
        funnelOutline = &funnel.AddComponent<Funnel::FunnelOutline>();
        arrow = &tw.Create("Arrow", &funnel.transform());
        arrow->AddComponent<FunnelArrow>();
        if (tutorial) {
            auto& area = tw.Create("FunnelArea", &level.transform());
            // The area stays at the origin, so a grabber sent to {0, 0, 0} is inside it and one at
            // the default {-6, 0, 0} is well outside.
            area.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
            area.GetComponent<engine::BoxCollider>()->SetTrigger(true);
            area.AddComponent<Managers::Tutorial::TutorialHandler>();
        }

        for (const char* name : {"BucketHead", "SecondHead"})
            tw.Create(name, &level.transform()).AddComponent<GrabberMachine>();
        grabber = &tw.Create("Grabber", &level.transform());
        grabber->tag = "Grabber";
        grabber->transform().SetPosition(grabberAt);
        grabber->AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        // Kinematic, so that forces don't move the grabber away from where the test puts it.
        grabber->AddComponent<engine::Rigidbody>().SetKinematic(true);
        // The same position as set above, so the component's own placement at the start doesn't
        // move the grabber in or out of the funnel area.
        grabber->AddComponent<Managers::Tutorial::GrabControlTutorial>().grabberPosition = grabberAt;

        auto& boat = tw.Create("Boat", &level.transform());
        door = &tw.Create("Door", &boat.transform()).AddComponent<engine::MeshRenderer>();
        boat.AddComponent<Boat::BoatHandler>().shipDoor = door;

        // The whole level wakes here. The listeners are added after it, so events raised during
        // the waking itself are not recorded, while those of the first frame below are.
        level.SetActive(true);
        drags = InputEvents::OnDrag.AddListener([this](Vector3 d) { dragged.push_back(d); });
        hides = TutorialEvents::OnHideFunnelOutline.AddListener([this] { ++outlineHides; });
        tw.Step();
    }
    // The channels are static and the listeners capture this fixture, so leaving them registered
    // would let a later test call into a destroyed object.
    void TearDown() override {
        InputEvents::OnDrag.RemoveListener(drags);
        TutorialEvents::OnHideFunnelOutline.RemoveListener(hides);
    }

    // Whether a push of the joystick reaches the grabber (the stop the
    // tutorial raises itself is not the player's).
    bool Steers() {
        // Drops what earlier steps recorded, including the stop from the tutorial, so that only
        // the push on the next line can fill the list.
        dragged.clear();
        controlUI->OnJoystickExecute(*stick, {1, 0});
        return !dragged.empty();
    }
    // Read before steering: the first steer hides the joystick hint.
    Seen Now() {
        // steers begins as false and is filled in last, because trying it changes the joystick
        // hint that this line reads. The values follow the order of the fields in Seen.
        Seen s{false, button->gameObject().activeSelf(), press->activeSelf(), fourDirection->activeSelf(),
               outline->enabled(), arrow->activeSelf()};
        s.steers = Steers();
        return s;
    }
    void PlayerPress() {
        // Raises the click directly, whether or not the button is on screen, then runs a frame for
        // the listeners' effects to settle.
        button->onClick.Invoke();
        tw.Step();
    }
    void GrabberTo(Vector3 at) {
        // Moves the grabber in one jump, not along a path, and then runs three frames in which the
        // trigger box can report that it was entered or left.
        grabber->transform().SetPosition(at);
        tw.Step(3);
    }

    testing_support::TestWorld tw;
    // The pointers from here on don't own what they point to and stay null until Build has run.
    engine::Button* button = nullptr;
    engine::Joystick* stick = nullptr;
    UI::GameplayControlUI* controlUI = nullptr;
    Managers::Tutorial::GameplayControlTutorial* controlTutorial = nullptr;
    engine::CanvasGroup* progressGroup = nullptr;
    engine::GameObject *hand = nullptr, *press = nullptr, *fourDirection = nullptr, *arrow = nullptr,
                       *grabber = nullptr;
    UI::TutorialUI* hintsUI = nullptr;
    engine::Outline* outline = nullptr;
    Funnel::FunnelOutline* funnelOutline = nullptr;
    engine::MeshRenderer* door = nullptr;
    // Each value heard on OnDrag since the last Steers call, in order; a zero vector is a stop.
    std::vector<Vector3> dragged;
    int outlineHides = 0;
    // Handles for TearDown. They keep the value 0 in a test that doesn't call Build.
    engine::Event<Vector3>::ListenerId drags = 0;
    engine::Event<>::ListenerId hides = 0;
};

TEST_F(TutorialSteps, EachStepLocksHidesAndHintsInOrderUntilFreePlay) {
    Build(true);
    // The progress display and the ship's door are out of the way as soon as the tutorial level
    // has run its first frame.
    EXPECT_EQ(progressGroup->alpha(), 0.0f);
    EXPECT_FALSE(door->enabled());
    EXPECT_TRUE(hand->activeSelf());

    // what names the step in failure messages, act brings it about, and seen is the state expected
    // right after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        Seen seen;
    };
    // The rows play on one level in sequence, so each starts from the state the row before left.
    // The flags read steers, button, press hint, joystick hint, outline, arrow: after the first
    // press, {true, false, false, true, true, true} means the joystick works, the button is gone
    // and three hints show.
    const Step steps[] = {
        {"level start", [] {}, {false, true, true, false, false, true}},
        // Both heads open themselves 0.2 s in: two presses nobody made.
        {"automatic opens", [&] { tw.StepSeconds(0.5f); }, {false, true, true, false, false, true}},
        {"first press", [&] { PlayerPress(); }, {true, false, false, true, true, true}},
        {"first steer", [&] { Steers(); }, {true, false, false, false, true, true}},
        {"grabber at the funnel", [&] { GrabberTo({0, 0, 0}); }, {false, true, true, false, true, false}},
        {"second press", [&] { PlayerPress(); }, {true, true, false, false, false, false}},
        {"grabber back at the funnel", [&] { GrabberTo({-6, 0, 0}); GrabberTo({0, 0, 0}); },
         {true, true, false, false, false, false}},
        {"third press", [&] { PlayerPress(); }, {true, true, false, false, false, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The Now call of the previous row left the test's own push in dragged, so a filled list
        // alone proves nothing here; the newest entry has to be the zero stop. The ASSERT guards
        // the call to back, which is undefined on an empty vector.
        if (std::string(s.what) == "grabber at the funnel") {
            // The tutorial stops the grabber where it stands.
            ASSERT_FALSE(dragged.empty());
            EXPECT_EQ(dragged.back(), Vector3(0.0f));
        }
        // Now itself steers after reading the hints. In the first press row the joystick hint is
        // read as shown and then hidden by that push, so the next row already starts without it.
        EXPECT_EQ(Now(), s.seen);
    }
    EXPECT_FALSE(controlTutorial->enabled());  // free play: it hears nothing more
    // The three PlayerPress calls and nothing else: the two heads that opened by themselves must
    // not be counted as presses.
    EXPECT_EQ(hintsUI->buttonPressCount(), 3);
    EXPECT_EQ(outlineHides, 2);  // the second and third presses
}

TEST_F(TutorialSteps, AGrabberStartingInTheFunnelAreaDoesNotStickTheTutorial) {
    // The grabber begins inside the trigger box, so it never makes the usual move into the area
    // that the grabber step waits for.
    Build(true, {0, 0, 0});
    tw.StepSeconds(0.5f);
    // Already there: the arrow has gone, but nothing is held yet.
    EXPECT_EQ(Now(), (Seen{false, true, true, false, false, false}));
    PlayerPress();
    // Straight to the drop: the button stays, the joystick stays locked.
    EXPECT_EQ(Now(), (Seen{false, true, true, false, true, false}));
    // The second press already ends the tutorial here, because the step of steering to the funnel
    // was skipped.
    PlayerPress();
    EXPECT_EQ(Now(), (Seen{true, true, false, false, false, false}));
    EXPECT_FALSE(controlTutorial->enabled());
}

TEST_F(TutorialSteps, OutsideTheTutorialEverythingStandsAsideFromTheStart) {
    // Without a TutorialHandler in the level, the tutorial components are expected to switch
    // themselves off and leave the normal controls working.
    Build(false, {2, 1, 0});
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(controlTutorial->enabled());
    EXPECT_FALSE(hintsUI->enabled());
    EXPECT_FALSE(grabber->GetComponent<Managers::Tutorial::GrabControlTutorial>()->enabled());
    EXPECT_FALSE(hand->activeSelf());
    // Up from the 0.5 set in Build, so the display was actively shown and not merely left as it
    // was.
    EXPECT_EQ(progressGroup->alpha(), 1.0f);
    EXPECT_TRUE(door->enabled());
    EXPECT_EQ(Now(), (Seen{true, true, false, false, false, false}));
    // Two presses would move a running tutorial on by two steps; here the state before and after
    // them has to be the same.
    PlayerPress();
    PlayerPress();
    EXPECT_EQ(Now(), (Seen{true, true, false, false, false, false}));
}

TEST_F(TutorialSteps, TheGrabberIsPutAtItsStartPosition) {
    Build(true);
    auto& mover = *grabber->GetComponent<Managers::Tutorial::GrabControlTutorial>();
    // The grabber from Build already stands at its start position and can't show a move, so a
    // second object is set down at {5, 5, 5} and must end at {1, 2, 0}.
    auto& other = tw.Create("OtherGrabber");
    other.transform().SetPosition({5, 5, 5});
    // The position is assigned after AddComponent returns on an active object, so the test also
    // needs the component to read it no sooner than the next frame.
    other.AddComponent<Managers::Tutorial::GrabControlTutorial>().grabberPosition = {1, 2, 0};
    tw.Step();
    EXPECT_TRUE(mover.enabled());
    EXPECT_EQ(other.transform().position(), Vector3(1, 2, 0));
}

TEST_F(TutorialSteps, TheFunnelOutlinePulsesBetweenItsAlphaAndFullWhileShown) {
    Build(true);
    // Set before the outline is shown, so that the pulse uses them. A linear one-second fade makes
    // the expected alphas simple to work out.
    funnelOutline->fadeDuration = 1.0f;
    funnelOutline->fadeEase = engine::Ease::Linear;
    EXPECT_FALSE(outline->enabled());
    TutorialEvents::ShowFunnelOutline();
    EXPECT_TRUE(outline->enabled());
    struct Sample {
        float at, alpha;
    };
    float elapsed = 0.0f;
    // The alpha climbs from 0.25 to 1 in the first second and falls back in the next: at 0.5 s it
    // is 0.25 + 0.75 * 0.5 = 0.625, at 2.0 s it is 0.25 again, and 2.5 s shows that the pulse
    // repeats.
    for (Sample s : {Sample{0.5f, 0.625f}, Sample{1.0f, 1.0f}, Sample{1.5f, 0.625f}, Sample{2.0f, 0.25f},
                     Sample{2.5f, 0.625f}}) {
        SCOPED_TRACE(s.at);
        // The samples hold times since the outline was shown, so only the difference from the last
        // sample is stepped.
        tw.StepSeconds(s.at - elapsed);
        elapsed = s.at;
        EXPECT_NEAR(outline->outlineColor.a, s.alpha, 0.06f);
        EXPECT_EQ(outline->outlineColor.r, 1.0f);
        EXPECT_EQ(outline->outlineColor.b, 0.0f);
    }
    TutorialEvents::HideFunnelOutline();
    EXPECT_FALSE(outline->enabled());
}

TEST_F(TutorialSteps, TheHintHandLoopsAlongItsWaypoints) {
    tw.Step();
    auto& path = tw.Create("Waypoints");
    const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    // The points become children of one parent in list order, which is the order the hand is
    // expected to follow.
    for (const Vector3& p : points) tw.Create("Point", &path.transform()).transform().SetPosition(p);
    auto& hintHand = tw.Create("Hand");
    // Inactive while its fields are filled in, so the movement starts with the waypoints and
    // timing below.
    hintHand.SetActive(false);
    auto& mover = hintHand.AddComponent<UI::TutorialHandMovementUI>();
    mover.waypointsParent = &path.transform();
    mover.duration = 1.0f;
    mover.delay = 0.5f;
    mover.ease = engine::Ease::Linear;
    hintHand.SetActive(true);
    tw.Step();
    // Together with the frame before it, this stays below the delay of 0.5 s.
    tw.StepSeconds(0.4f);
    EXPECT_EQ(hintHand.transform().position(), Vector3(0, 0, 0));  // still waiting

    // It runs through the waypoints in order, ends at the last and starts
    // again from the first, for ever.
    std::vector<size_t> visits;
    for (int f = 0; f < 180; ++f) {
        tw.Step();
        const Vector3 at = hintHand.transform().position();
        // The points lie at least 4 apart, so a radius of 0.3 can match just one of them at a
        // time. Comparing with the last visit counts a stay of several frames near a point once.
        for (size_t i = 0; i < points.size(); ++i)
            if (glm::distance(at, points[i]) < 0.3f && (visits.empty() || visits.back() != i)) visits.push_back(i);
    }
    // Nine visits are three full runs. This must be an ASSERT, as the slice below would read past
    // the end of a shorter vector.
    ASSERT_GE(visits.size(), 9u);
    EXPECT_EQ(std::vector<size_t>(visits.begin(), visits.begin() + 9),
              (std::vector<size_t>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    // The loop has no end of its own, so its tween has to go with the object; one left over would
    // keep moving a destroyed transform.
    engine::Destroy(&hintHand);
    tw.Step();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
