/*
 * Drives the drag-aim controller with scripted touches and compares what it announces, and checks
 * the limits on its size. The fixture listens to the controller's three static events and writes
 * each call down as text, so that one world step yields one comparable string. A press is
 * announced as a tap, a move as a drag with its point, rotation and strength, and the end of the
 * touch as a release. The tests of the size build their own world, because the size has to be set
 * before the component wakes.
 */
#include "framework/controllers/DragAimController.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/DataValue.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using Brackwell::Controllers::DragAimController;
using engine::ScriptedInput;
using engine::Vector2;
using engine::Vector3;

namespace {

// Records what the three lists announce, frame by frame.
class DragAimTest : public ::testing::Test {
protected:
    DragAimTest() {
        world.world().GetSystem<engine::InputSystem>();
        controller = &world.Create("Aim").AddComponent<DragAimController>();
        DragAimController::OnTap.AddListener([this](Vector3 p) { heard.push_back("tap " + Text(p)); });
        DragAimController::OnDrag.AddListener([this](Vector3 p, engine::Quaternion q, float s) {
            heard.push_back("drag " + Text(p));
            lastRotation = q;
            lastStrength = s;
        });
        DragAimController::OnRelease.AddListener([this] { heard.push_back("release"); });
        world.Step();
    }
    // Drops z and cuts x and y to whole pixels towards zero, so 299.9 would read as 299.
    static std::string Text(Vector3 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    // Touch at `from`, drag to `to` for a frame and let go: what each of the
    // three frames announced.
    std::vector<std::string> Stroke(Vector2 from, Vector2 to) {
        std::vector<std::string> frames;
        ScriptedInput::Press(from);
        frames.push_back(Frame());
        ScriptedInput::Move(to);
        frames.push_back(Frame());
        ScriptedInput::Release();
        frames.push_back(Frame());
        return frames;
    }
    // Forgets what earlier frames announced, runs one frame and joins its announcements with "; ".
    // An empty string means the frame was silent.
    std::string Frame() {
        heard.clear();
        world.Step();
        std::string all;
        for (const std::string& h : heard) all += (all.empty() ? "" : "; ") + h;
        return all;
    }

    testing_support::TestWorld world;
    DragAimController* controller = nullptr;
    std::vector<std::string> heard;
    engine::Quaternion lastRotation{1, 0, 0, 0};
    // Below the strengths the tests expect, so a drag that was never announced shows up as a
    // mismatch.
    float lastStrength = -1.0f;
};

}  // namespace

// With a radius of 200, a drag of 100 pixels has strength 0.5. One of 300 pixels is held at 200,
// which puts the drag point at 500,300 and the strength at 1. Angles count anticlockwise from
// straight up: aiming left is 90, aiming right is -90.
TEST_F(DragAimTest, StrengthDragPointAndAimForEachKindOfDrag) {
    const struct {
        const char* what;
        DragAimController::AimType aim;
        Vector2 to;  // from (500, 500); size 4: a circle of radius 200
        float strength;
        const char* dragPoint;
        float angle;
    } cases[] = {
        {"half way down, aimed back up", DragAimController::AimType::Backward, {500, 400}, 0.5f, "500,400", 0.0f},
        {"past the circle: held on it", DragAimController::AimType::Backward, {500, 200}, 1.0f, "500,300", 0.0f},
        {"down, aimed along the drag", DragAimController::AimType::Forward, {500, 400}, 0.5f, "500,400", -180.0f},
        {"to the right, aimed left", DragAimController::AimType::Backward, {600, 500}, 0.5f, "600,500", 90.0f},
        {"to the left, aimed right", DragAimController::AimType::Backward, {400, 500}, 0.5f, "400,500", -90.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same controller serves all the cases, so each one starts with the aim left by the
        // case before and has to replace it.
        controller->aimType = c.aim;
        std::vector<std::string> frames = Stroke({500, 500}, c.to);
        // The press only taps, the release only releases.
        EXPECT_EQ(frames, (std::vector<std::string>{"tap 500,500", std::string("drag ") + c.dragPoint, "release"}));
        EXPECT_FLOAT_EQ(lastStrength, c.strength);
        EXPECT_NEAR(controller->angle(), c.angle, 1e-3f);
        // The aim turns the control's up onto the aim's direction.
        Vector3 aimed = lastRotation * Vector3(0, 1, 0);
        float rad = glm::radians(c.angle);
        // Turning (0, 1) by an angle gives (-sin, cos): at 90 degrees that is (-1, 0), which
        // points left.
        EXPECT_NEAR(aimed.x, -std::sin(rad), 1e-4f);
        EXPECT_NEAR(aimed.y, std::cos(rad), 1e-4f);
    }
}

// A strength of 0.1 or less does not change the aim. The second stroke goes 20 pixels down and
// would aim up at 0 degrees, yet the 90 degrees of the first stroke remain, through a release and
// a new press. With 21 pixels the strength is 0.105 and the angle becomes 0.
TEST_F(DragAimTest, ADragOfAtMostATenthKeepsTheLastAimEvenFromTheTouchBefore) {
    Stroke({500, 500}, {600, 500});  // aims left
    engine::Quaternion left = lastRotation;
    // 20 pixels of 200 is exactly a tenth, in single precision too.
    Stroke({300, 300}, {300, 280});
    EXPECT_FLOAT_EQ(lastStrength, 0.1f);
    EXPECT_NEAR(controller->angle(), 90.0f, 1e-3f);
    EXPECT_EQ(lastRotation, left);
    // Just past a tenth, the aim follows the drag.
    Stroke({300, 300}, {300, 279});
    EXPECT_NEAR(controller->angle(), 0.0f, 1e-3f);
}

TEST_F(DragAimTest, APressAndReleaseInOneFrameStillReleases) {
    // Press and release arrive together, so the controller announces the tap first and the release
    // one frame later, exactly once.
    ScriptedInput::Tap({100, 100});
    EXPECT_EQ(Frame(), "tap 100,100");
    EXPECT_EQ(Frame(), "release");
    EXPECT_EQ(Frame(), "");
}

TEST_F(DragAimTest, SwitchedOffItReadsNothingAndAReleaseMeanwhileIsNotAnnounced) {
    ScriptedInput::Press({100, 100});
    EXPECT_EQ(Frame(), "tap 100,100");
    controller->EnableControls(false);
    ScriptedInput::Move({100, 50});
    EXPECT_EQ(Frame(), "");
    ScriptedInput::Release();
    EXPECT_EQ(Frame(), "");
    // The finger has gone up while the controls were off. Switching them on again must not bring
    // out a late release.
    controller->EnableControls(true);
    EXPECT_EQ(Frame(), "");
}

TEST(DragAimControllerData, SizeIsKeptWithinATenthAndTenWhenLoaded) {
    const struct {
        const char* size;
        float kept;
        bool warned;
    } cases[] = {{"0", 0.1f, true}, {"-3", 0.1f, true}, {"25", 10.0f, true}, {"2.5", 2.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        testing_support::TestWorld world;
        world.world().GetSystem<engine::InputSystem>();
        auto& go = world.Create("Aim");
        // The object stays inactive while the component is added and its fields are read, so the
        // controller wakes with the loaded size already in place.
        go.SetActive(false);
        auto& controller = go.AddComponent<DragAimController>();
        const nlohmann::json fields = nlohmann::json::parse(std::string(R"({"size": )") + c.size + "}");
        engine::LoadContext ctx("scenes/Test.json");
        engine::SceneLoader::ReadComponent(controller, engine::DataValue(&fields, "components[0]"), ctx);
        go.SetActive(true);
        EXPECT_FLOAT_EQ(controller.Size(), c.kept);
        EXPECT_EQ(world.log().Count(engine::LogLevel::Warning) > 0, c.warned);

        // Even the smallest control has a strength: a full drag is 1, never 0 / 0.
        float strength = -1.0f;
        DragAimController::OnDrag.AddListener([&](Vector3, engine::Quaternion, float s) { strength = s; });
        ScriptedInput::Press({50, 50});
        world.Step();
        // A move to the same spot still counts as a drag, of length zero. The exact 0 also shows
        // that the event was raised, since strength began at -1.
        ScriptedInput::Move({50, 50});
        world.Step();
        EXPECT_EQ(strength, 0.0f);
        ScriptedInput::Move({50, 40});
        world.Step();
        // The radius is 50 pixels per unit of size and the drag is 10 pixels long. Size 2.5 gives
        // 10 / 125 = 0.08 and size 10 gives 10 / 500 = 0.02, while size 0.1 has a radius of 5, so
        // the strength is held at 1.
        EXPECT_FLOAT_EQ(strength, c.kept * 50.0f >= 10.0f ? 10.0f / (c.kept * 50.0f) : 1.0f);
    }
}

TEST(DragAimControllerData, ASizeSetInCodeBeforeWakingIsKeptInRangeToo) {
    testing_support::TestWorld world;
    auto& go = world.Create("Aim");
    go.SetActive(false);
    auto& controller = go.AddComponent<DragAimController>();
    // Writes the field directly, so no loading code sees the value. The limit has to be applied by
    // the time the object is active: 0 becomes 0.1, and the radius 0.1 * 50 = 5.
    controller.size = 0.0f;
    go.SetActive(true);
    EXPECT_FLOAT_EQ(controller.Size(), 0.1f);
    EXPECT_FLOAT_EQ(controller.GetRadius(), 5.0f);
}
