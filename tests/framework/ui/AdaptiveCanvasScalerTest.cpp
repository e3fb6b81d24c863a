/*
 * Sets up a simulated screen, activates a canvas that carries the scaler component, and reads back
 * the width-or-height match value it chose. Each reading needs the screen set first and the object
 * activated last. The two scale getters and the diagonal are also checked directly.
 */
#include "framework/ui/AdaptiveCanvasScaler.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Brackwell::Utilities::UI::AdaptiveCanvasScaler;

namespace {

class AdaptiveCanvasScalerTest : public ::testing::Test {
protected:
    // The simulated screen is global and outlives the fixture, so a fixed size is put back after
    // each test.
    void TearDown() override { engine::Screen::Set(1080, 1920, 400); }

    // The match value a scaler gets on a screen, from a given start value.
    float MatchOn(int width, int height, float dpi, bool vertical, float before = 0.5f) {
        engine::Screen::Set(width, height, dpi);
        auto& go = world.Create("Canvas");
        // Kept inactive until the scale mode, start value and orientation are in place, because
        // the component acts on them when the object is activated.
        go.SetActive(false);
        go.AddComponent<engine::Canvas>();
        auto& scaler = go.AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler.matchWidthOrHeight = before;
        go.AddComponent<AdaptiveCanvasScaler>().isVertical = vertical;
        go.SetActive(true);
        return scaler.matchWidthOrHeight;
    }

    testing_support::TestWorld world;
};

TEST_F(AdaptiveCanvasScalerTest, PhonesFollowTheWidthAndTabletsTheHeight) {
    // 1600 x 2560 pixels have a diagonal of about 3019, which at 301.9 DPI is 10 inches. The long
    // phone measures about 8.8 inches, yet still gets the phone value, so size alone does not
    // decide. Clearing the vertical flag swaps 0 and 1.
    const struct {
        int width, height;
        float dpi;
        bool vertical;
        float match;
        const char* what;
    } cases[] = {
        {1600, 2560, 301.9f, true, 1.0f, "a 10-inch tablet"},
        {1600, 2560, 301.9f, false, 0.0f, "a 10-inch tablet laid out sideways"},
        {1080, 2400, 300.0f, true, 0.0f, "a long phone (ratio 2)"},
        {1080, 1920, 400.5f, true, 0.0f, "a 5.5-inch phone"},
        {1080, 1920, 400.5f, false, 1.0f, "a 5.5-inch phone laid out sideways"},
        {1920, 1080, 96.0f, true, 1.0f, "a desktop window: ratio 1 and large"},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MatchOn(c.width, c.height, c.dpi, c.vertical), c.match) << c.what;
}

TEST_F(AdaptiveCanvasScalerTest, AnUnknownDensityIsAPhoneAndAnEmptyScreenChangesNothing) {
    EXPECT_FLOAT_EQ(MatchOn(1600, 2560, 0.0f, true), 0.0f) << "no DPI: no size, so not a tablet";
    // The start value 0.5 is neither of the two results, so finding it again shows that nothing
    // was written. The last case starts from 0.25 to rule out a fixed fallback of 0.5.
    EXPECT_FLOAT_EQ(MatchOn(0, 1920, 400.0f, true, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(MatchOn(1080, 0, 400.0f, true, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(MatchOn(0, 0, 0.0f, false, 0.25f), 0.25f);
}

TEST_F(AdaptiveCanvasScalerTest, ReportsTheDiagonalAndTheTwoScales) {
    engine::Screen::Set(300, 400, 100.0f);
    // A 3-4-5 triangle: 300 by 400 pixels give a diagonal of 500, and 500 / 100 DPI is 5 inches.
    // With a density of 0 the result must be 0, not a division by zero.
    EXPECT_FLOAT_EQ(AdaptiveCanvasScaler::DeviceDiagonalSizeInInches(), 5.0f);
    engine::Screen::Set(300, 400, 0.0f);
    EXPECT_FLOAT_EQ(AdaptiveCanvasScaler::DeviceDiagonalSizeInInches(), 0.0f);
    AdaptiveCanvasScaler& a = world.Create("A").AddComponent<AdaptiveCanvasScaler>();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "No CanvasScaler"));
    EXPECT_FLOAT_EQ(a.GetPhoneScale(), 0.0f);
    EXPECT_FLOAT_EQ(a.GetTabletScale(), 1.0f);
    // Changed after the component was added, so the getters must read the flag at each call and
    // not keep an earlier answer.
    a.isVertical = false;
    EXPECT_FLOAT_EQ(a.GetPhoneScale(), 1.0f);
    EXPECT_FLOAT_EQ(a.GetTabletScale(), 0.0f);
}

}  // namespace
