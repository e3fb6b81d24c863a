/*
 * Loads the drag-aim sample scene on a 720 by 1280 off-screen display and checks what a player
 * would see: the control appearing under the finger, the knob held on its circle, the arrow
 * pointing against the drag, and the debug bar opening on a key. The fixture's constructor creates
 * the display, requests the input and render systems and then loads the scene, so both tests start
 * from a running sample. Each test checks the scene's objects first and takes its screenshot only
 * once the display is known to have graphics.
 */
#include "framework/controllers/DragAimController.h"
#include "framework/controllers/DragAimControllerUI.h"
#include "framework/core/DebugController.h"

#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

using Brackwell::Controllers::DragAimController;
using Brackwell::Controllers::DragAimControllerUI;
using engine::ScriptedInput;
using engine::Vector3;

namespace {

// The drag-aim sample of the catalogue on a phone-sized off-screen display.
class DragAimSample : public ::testing::Test {
protected:
    DragAimSample() {
        // Mesa reads this from the environment, so it is set before the display is created. It
        // turns off the shader cache on disk.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        engine::DisplayOptions o;
        o.mode = engine::DisplayMode::Offscreen;
        o.width = 720;
        o.height = 1280;
        display = engine::Display::Create(o);
        // Matches the display's size, so touch positions and rendered pixels share one scale.
        engine::Screen::Set(720, 1280, 320);
        world.world().GetSystem<engine::InputSystem>();
        world.world().GetSystem<engine::RenderSystem>();
        world.LoadScene("Sample_DragAim");
        world.Step(2);
        ui = engine::FindObjectOfType<DragAimControllerUI>();
    }

    void Shoot(const std::string& file) {
        // Screenshots go to the directory this variable names, or to the working directory when it
        // is unset.
        const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
        std::string path =
            (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / file).string();
        EXPECT_TRUE(display->SaveScreenshot(path));
        std::cout << "drag-aim sample screenshot: " << path << "\n";
    }
    engine::RectTransform& Rect(const std::string& path) {
        engine::GameObject* go = world.world().GetSystem<engine::SceneManager>().GetActiveScene()->Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go->GetComponent<engine::RectTransform>();
    }

    testing_support::TestWorld world;
    std::unique_ptr<engine::Display> display;
    DragAimControllerUI* ui = nullptr;
};

}  // namespace

TEST_F(DragAimSample, LoadsCleanlyAndADragAimsTheArrowAgainstIt) {
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0);
    ASSERT_NE(ui, nullptr);
    auto* group = ui->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.0f);  // hidden until touched
    EXPECT_EQ(ui->borderRadius(), 300.0f);
    Vector3 arrowRest = Rect("Canvas/DragAim/Anchor/Direction/Arrow").localPosition();

    ScriptedInput::Press({360, 700});
    world.Step();
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(Rect("Canvas/DragAim/Anchor").position(), Vector3(360, 700, 0));
    // Down and to the left, past the circle of radius 150: aims up and right.
    ScriptedInput::Move({240, 540});
    world.Step(2);
    Vector3 knob = Rect("Canvas/DragAim/Knob").position();
    // The drag is (-120, -160), which is 200 pixels long, so the knob stops 150 pixels from the
    // touch.
    EXPECT_NEAR(glm::length(knob - Vector3(360, 700, 0)), 150.0f, 1e-3f);
    Vector3 arrow = Rect("Canvas/DragAim/Anchor/Direction/Arrow").localPosition();
    // Measured in the arrow's local space, so the shift of 100 at full strength does not depend on
    // where the arrow points.
    EXPECT_NEAR(arrow.y - arrowRest.y, 100.0f, 1e-3f);
    Vector3 aimed = Rect("Canvas/DragAim/Anchor/Direction").rotation() * Vector3(0, 1, 0);
    // The aim is the drag reversed and brought to length 1: (120, 160) / 200 = (0.6, 0.8).
    EXPECT_NEAR(aimed.x, 0.6f, 1e-4f);
    EXPECT_NEAR(aimed.y, 0.8f, 1e-4f);
    // The checks above read only the scene's objects. From here on a picture is needed, so the
    // test stops if there is no GL context.
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    Shoot("drag_aim_sample.png");

    ScriptedInput::Release();
    world.Step();
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(DragAimSample, TheDebugBarOpensOverTheSample) {
    auto* debug = engine::FindObjectOfType<DebugController>();
    ASSERT_NE(debug, nullptr);
    ScriptedInput::KeyPress(engine::KeyCode::BackQuote);
    world.Step();
    ScriptedInput::KeyRelease(engine::KeyCode::BackQuote);
    world.Step();  // the field takes the keyboard
    ScriptedInput::Type("aim size 3");
    world.Step(2);
    EXPECT_TRUE(debug->showConsole());
    // An exact match, so the key that opened the bar must not have left a character in the field.
    EXPECT_EQ(debug->input(), "aim size 3");
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    Shoot("debug_bar_open.png");
    // The bar is dark along the top of the frame.
    std::vector<uint8_t> px = display->ReadPixels();
    // Four bytes for each pixel.
    ASSERT_EQ(px.size(), 720u * 1280u * 4u);
    // Pixels are stored row by row from the top, so this is pixel 2 * 720 + 700 = 2140, starting
    // at byte 8560.
    size_t i = (static_cast<size_t>(2) * 720 + 700) * 4;  // row 2 from the top, near the right edge
    // Adds the three colour channels and leaves out alpha. The sum must stay below 3 * 36 = 108,
    // an average under 36 for each channel.
    EXPECT_LT(px[i] + px[i + 1] + px[i + 2], 3 * 0x24);
}
