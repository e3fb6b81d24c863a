/*
 * Checks the factor by which a canvas enlarges its reference units for a given screen size and
 * DPI. CanvasScaling acts as a plain settings object: a test sets its fields, calls
 * ComputeScaleFactor and compares the returned number. A test reuses one object for several calls,
 * so a field keeps its value until a later line changes it.
 */
#include "engine/ui/CanvasScaling.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(CanvasScaling, PhoneAndTabletAgainstAPortraitReference) {
    CanvasScaling s;
    s.mode = CanvasScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1080, 1920};
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // The last case has the ratios 1536/1080 = 1.4222 and 2048/1920 = 1.0667. A match of 0.5 gives
    // their geometric mean, about 1.2317, not the plain average 1.2444.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},           // the reference phone
        {{1080, 2400}, 0.0f, 1.0f},           // tall phone following the width
        {{1080, 2400}, 1.0f, 1.25f},          // ... or the height
        {{720, 1280}, 0.0f, 720.0f / 1080.0f},
        {{1600, 2560}, 1.0f, 2560.0f / 1920.0f},  // tablet following the height
        {{1600, 2560}, 0.0f, 1600.0f / 1080.0f},
        {{1536, 2048}, 0.5f, std::sqrt((1536.0f / 1080.0f) * (2048.0f / 1920.0f))},
    };
    for (const Case& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen, 400), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(CanvasScaling, ExpandAndShrink) {
    CanvasScaling s;
    s.mode = CanvasScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1000, 1000};
    s.matchMode = ScreenMatchMode::Expand;
    // The axis ratios are 2000/1000 = 2 and 500/1000 = 0.5. Expand takes the smaller, Shrink the
    // larger.
    EXPECT_NEAR(s.ComputeScaleFactor({2000, 500}, 0), 0.5f, 1e-5f);
    s.matchMode = ScreenMatchMode::Shrink;
    EXPECT_NEAR(s.ComputeScaleFactor({2000, 500}, 0), 2.0f, 1e-5f);
}

TEST(CanvasScaling, DegenerateScreensStayFiniteAndPositive) {
    CanvasScaling s;
    s.mode = CanvasScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1080, 1920};
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.ComputeScaleFactor({0, 960}, 0), 0.5f, 1e-5f);   // width unknown: height decides
    EXPECT_NEAR(s.ComputeScaleFactor({540, 0}, 0), 0.5f, 1e-5f);
    EXPECT_EQ(s.ComputeScaleFactor({0, 0}, 0), 1.0f);
    s.referenceResolution = {0, 0};
    EXPECT_EQ(s.ComputeScaleFactor({1080, 1920}, 0), 1.0f);
    s.referenceResolution = {1080, 1920};
    s.matchWidthOrHeight = 7.0f;  // clamped to 1
    // The width ratio is 1 and the height ratio 2, so a result of 2 means the height alone
    // decided.
    EXPECT_NEAR(s.ComputeScaleFactor({1080, 3840}, 0), 2.0f, 1e-5f);
    s.matchWidthOrHeight = NAN;
    // Both ratios are 2, so the expected value does not depend on which weight replaces NaN, just
    // on NaN not reaching the result.
    EXPECT_NEAR(s.ComputeScaleFactor({2160, 3840}, 0), 2.0f, 1e-5f);
}

TEST(CanvasScaling, ConstantModesAndDpiZero) {
    CanvasScaling s;
    // The mode is left at its default, in which scaleFactor itself is the answer and a zero is
    // replaced by 1.
    s.scaleFactor = 2.0f;
    EXPECT_EQ(s.ComputeScaleFactor({100, 100}, 0), 2.0f);
    s.scaleFactor = 0.0f;
    EXPECT_EQ(s.ComputeScaleFactor({100, 100}, 0), 1.0f);
    s.mode = CanvasScaleMode::ConstantPhysicalSize;
    // 192 / 96 = 2. The scaleFactor of 0 set above plays no part in this mode.
    EXPECT_NEAR(s.ComputeScaleFactor({100, 100}, 192), 2.0f, 1e-5f);
    EXPECT_NEAR(s.ComputeScaleFactor({100, 100}, 0), 1.0f, 1e-5f);  // no DPI reported: the fallback 96
    s.fallbackScreenDpi = 0;
    EXPECT_EQ(s.ComputeScaleFactor({100, 100}, 0), 1.0f);
}
