/*
 * Checks that the pile and the goals of the cargo levels stay in the camera's view, and saves
 * pictures where a display can draw them. For each row of a table the test opens a new world and
 * phone display, loads the scene, lets it settle and checks the objects named for the start. It
 * then drives the grabber through a pick and over the goal, and checks the goal again with the
 * load still held. The view test projects the corners of the renderers' bounds through the main
 * camera.
 */
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/input/InputSystem.h"
#include "tests/levels/LevelDriver.h"
#include "tests/shop/scenes/PhoneDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using levels_test::LevelDriver;

namespace {

// Every corner of every renderer under `name` lies inside the main camera's view.
void ExpectInFrame(const std::string& name) {
    SCOPED_TRACE(name);
    auto* go = engine::FindGameObject(name);
    // A fatal assertion leaves only this helper, so the caller goes on with the next name.
    ASSERT_NE(go, nullptr);
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto renderers = go->GetComponentsInChildren<engine::Renderer>();
    // Without this an object with no renderers would pass, as the loop below would have nothing to
    // check.
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers) {
        // The corners of the box can lie outside the shape it encloses, so the check is, if
        // anything, stricter than what the eye sees.
        engine::Bounds b = r->bounds();
        // The three bits of the index choose between min and max on x, y and z: corner 5 is binary
        // 101, so max x, min y, max z.
        for (int corner = 0; corner < 8; ++corner) {
            engine::Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                              corner & 4 ? b.max().z : b.min().z);
            engine::Vector3 v = camera->WorldToViewportPoint(p);
            // The depth has to be positive too, since a point behind the camera can still project
            // to x and y between 0 and 1.
            EXPECT_TRUE(v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && v.z > 0.0f)
                << r->gameObject().name << " corner " << corner << " at viewport (" << v.x << ", " << v.y << ")";
        }
    }
}

// Falls back to the working directory when the variable is not set. The folder is not created
// here.
std::string ScreenshotPath(const std::string& file) {
    const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
    return (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / file).string();
}

// Cargo levels on a phone held upright, with pictures for the record: at the
// start, with the pile settled, the pile and every goal are fully on screen;
// mid-play, with a load carried over the main goal and the camera turned after
// the head, that goal still is.
TEST(LevelFraming, GoalsAreOnScreenAtTheStartAndMidPlay) {
    // The names must match objects in the scene, or ExpectInFrame fails on the lookup. pickY is
    // how low the anchor goes for the grab; dropX and dropY are where the load is held for the
    // second check. Level_Magnet_02 looks at both bins at the start, but mid-play only at the
    // steel one.
    const struct {
        const char* scene;
        float pickX, pickY, dropX, dropY;
        std::vector<std::string> atStart, midPlay;
    } levels[] = {
        {"Level_Bucket_01", -3.6f, 4.0f, 4.0f, 9.0f,
         {"PileTray", "PileWallLeft", "PileWallRight", "BinFloor", "BinWallLeft", "BinWallRight"},
         {"BinFloor", "BinWallLeft", "BinWallRight"}},
        {"Level_Timber_01", -5.35f, 8.7f, 4.35f, 9.5f,
         {"Rack", "RackPostLeft", "RackPostRight", "SafeArea", "OrderWallLeft", "OrderWallRight", "TruckBed",
          "TruckWallLeft", "TruckWallRight", "TruckCab"},
         {"TruckBed", "TruckWallLeft", "TruckWallRight", "TruckCab"}},
        {"Level_Magnet_01", -3.6f, 5.0f, 3.75f, 9.5f, {"PileTray", "PileWallLeft", "PileWallRight", "BinFloor", "BinWallLeft", "BinWallRight"}, {"BinFloor", "BinWallLeft", "BinWallRight"}},
        {"Level_Magnet_02", -3.6f, 5.0f, 5.05f, 9.5f,
         {"PileTray", "PileWallLeft", "PileWallRight", "BinFloor", "BinWallLeft", "BinWallRight", "SteelBinFloor", "SteelBinWallLeft", "SteelBinWallRight"},
         {"SteelBinFloor", "SteelBinWallLeft", "SteelBinWallRight"}},
        {"Level_Breakable_01", -3.6f, 4.0f, 3.75f, 10.0f, {"PileTray", "PileWallLeft", "PileWallRight", "BinFloor", "BinWallLeft", "BinWallRight"}, {"BinFloor", "BinWallLeft", "BinWallRight"}},
        {"Level_Animals_01", -3.6f, 4.0f, 3.75f, 10.0f, {"PileTray", "PileWallLeft", "PileWallRight", "BinFloor", "BinWallLeft", "BinWallRight"}, {"BinFloor", "BinWallLeft", "BinWallRight"}},
        {"Level_Water_01", -3.6f, 4.6f, 3.75f, 10.0f, {"PileTray", "PileWallLeft", "PileWallRight", "BinFloor", "BinWallLeft", "BinWallRight"}, {"BinFloor", "BinWallLeft", "BinWallRight"}},
        {"Level_Truck_01", -3.6f, 4.0f, 4.1f, 10.0f, {"PileTray", "PileWallLeft", "PileWallRight", "HopperLeft", "HopperRight"},
         {"HopperLeft", "HopperRight"}},
        {"Level_Containers_01", -3.6f, 4.0f, 4.1f, 10.0f, {"PileTray", "PileWallLeft", "PileWallRight", "HopperLeft", "HopperRight"},
         {"HopperLeft", "HopperRight"}},
        {"Level_Cars_01", -2.0f, 4.9f, 4.2f, 8.0f, {"Car_0", "PlatformBase"}, {"PlatformBase"}},
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level.scene);
        // A new world for each level, declared before the display and the driver that use it, so
        // that it is destroyed after them.
        testing_support::TestWorld tw;
        auto display = shop_tests::OpenPhoneDisplay(tw.world());
        tw.world().GetSystem<engine::InputSystem>();
        // Fatal in the test body itself: a scene that fails to load ends the whole test, and the
        // levels after it go unchecked.
        ASSERT_NE(tw.LoadScene(level.scene), nullptr);
        LevelDriver driver(tw);
        tw.Step(3);
        driver.Wait(3.0f);
        for (const auto& name : level.atStart) ExpectInFrame(name);
        const std::string stem = std::string(level.scene) + "_";
        // Without a display that has graphics only the pictures are left out; the framing checks
        // run either way.
        if (display && display->hasGraphics()) {
            EXPECT_TRUE(display->SaveScreenshot(ScreenshotPath(stem + "start.png")));
            std::cout << "level screenshot: " << ScreenshotPath(stem + "start.png") << "\n";
        }
        driver.SteerTo(level.pickX, 10.0f);
        driver.SteerTo(level.pickX, level.pickY);
        driver.TapGrab();
        driver.Wait(1.4f);
        // Straight up again before moving sideways, so the load is lifted out of the pile first
        // and then carried across.
        driver.SteerTo(level.pickX, 10.0f);
        driver.SteerTo(level.dropX, level.dropY);
        // There has been no second tap, so the grabber has not been told to open and the camera is
        // judged at the far end of the trip.
        for (const auto& name : level.midPlay) ExpectInFrame(name);
        if (display && display->hasGraphics()) {
            EXPECT_TRUE(display->SaveScreenshot(ScreenshotPath(stem + "midplay.png")));
            std::cout << "level screenshot: " << ScreenshotPath(stem + "midplay.png") << "\n";
        }
    }
}

}  // namespace
