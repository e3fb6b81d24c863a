/*
 * Tests the geometry of partly filled images and the colours of a gradient, with no world or
 * canvas involved. BuildFillMesh takes a method, an origin number, a direction and an amount, and
 * returns points in a unit square, so areas and edges can be compared with the amount directly.
 * FillMeshArea then serves as a check that does not depend on how the mesh is split into
 * triangles. The gradient test changes one object step by step, so its later checks rely on the
 * keys set at the start.
 */
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(FillGeometry, AmountsClampToTheUnitRange) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f},
                          {INFINITY, 1.0f}, {-INFINITY, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(ClampFillAmount(c.in), c.out) << c.in;
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        EXPECT_NEAR(FillMeshArea(BuildFillMesh(m, 0, true, 3.0f)), 1.0f, 1e-5f);
        EXPECT_TRUE(BuildFillMesh(m, 0, true, -2.0f).triangles.empty());
        EXPECT_TRUE(BuildFillMesh(m, 0, true, NAN).triangles.empty());
    }
}

TEST(FillGeometry, LinearFillsFromEitherEnd) {
    FillMesh left = BuildFillMesh(FillMethod::Horizontal, 0, true, 0.3f);
    ASSERT_EQ(left.points.size(), 4u);
    EXPECT_NEAR(left.points[1].x, 0.3f, 1e-6f);
    FillMesh right = BuildFillMesh(FillMethod::Horizontal, 1, true, 0.3f);
    // Filling from the right leaves the left part empty, so the first point starts at 1 - 0.3 =
    // 0.7. The top fill starts at 1 - 0.25 = 0.75 in the same way.
    EXPECT_NEAR(right.points[0].x, 0.7f, 1e-6f);
    FillMesh top = BuildFillMesh(FillMethod::Vertical, 1, true, 0.25f);
    EXPECT_NEAR(top.points[0].y, 0.75f, 1e-6f);
    EXPECT_NEAR(FillMeshArea(top), 0.25f, 1e-6f);
}

TEST(FillGeometry, EachMethodNumbersItsOwnOrigins) {
    struct Case {
        FillMethod method;
        const char* name;
        int number;  // -1: the method has no origin by that name
    };
    const Case cases[] = {
        {FillMethod::Horizontal, "Left", 0}, {FillMethod::Horizontal, "Right", 1},
        {FillMethod::Vertical, "Bottom", 0}, {FillMethod::Vertical, "Top", 1},
        {FillMethod::Radial360, "Bottom", 0}, {FillMethod::Radial360, "Right", 1},
        {FillMethod::Radial360, "Top", 2}, {FillMethod::Radial360, "Left", 3},
        {FillMethod::Vertical, "Left", -1}, {FillMethod::Vertical, "Right", -1},
        {FillMethod::Horizontal, "Top", -1}, {FillMethod::Horizontal, "Bottom", -1},
        {FillMethod::Radial360, "top", -1}, {FillMethod::Vertical, "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillOriginByName(c.method, c.name), c.number) << c.name;
        if (c.number >= 0) EXPECT_STREQ(FillOriginName(c.method, c.number), c.name);
    }
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        // Valid numbers run from 0 to the method's count minus 1; the numbers just outside both
        // ends give a null name.
        EXPECT_EQ(FillOriginName(m, -1), nullptr);
        EXPECT_EQ(FillOriginName(m, FillOriginCount(m)), nullptr);
    }

    // A vertical bar told to start at its top fills down from the top edge.
    FillMesh top = BuildFillMesh(FillMethod::Vertical, static_cast<int>(FillOriginVertical::Top), true, 0.25f);
    EXPECT_NEAR(top.points[0].y, 0.75f, 1e-6f);
    EXPECT_NEAR(top.points[2].y, 1.0f, 1e-6f);
    FillMesh right = BuildFillMesh(FillMethod::Horizontal, static_cast<int>(FillOriginHorizontal::Right), true, 0.25f);
    EXPECT_NEAR(right.points[0].x, 0.75f, 1e-6f);
    // A radial fill from the left sweeps clockwise up the left edge first.
    FillMesh left = BuildFillMesh(FillMethod::Radial360, static_cast<int>(FillOriginRadial::Left), true, 0.125f);
    EXPECT_NEAR(left.points[1].x, 0.0f, 1e-5f);
    EXPECT_NEAR(left.points[2].x, 0.0f, 1e-5f);
    EXPECT_NEAR(left.points[2].y, 1.0f, 1e-5f);
    // An origin the method does not have fills from its first.
    FillMesh wrong = BuildFillMesh(FillMethod::Vertical, 2, true, 0.25f);
    EXPECT_NEAR(wrong.points[0].y, 0.0f, 1e-6f);
}

TEST(FillGeometry, RadialAreaFollowsTheAmount) {
    // In normalised space each octant of the sweep covers an eighth of the square.
    for (float a : {0.125f, 0.25f, 0.4f, 0.5f, 0.625f, 0.9f}) {
        for (int origin = 0; origin < 4; ++origin) {
            // Even origins sweep clockwise and odd ones counter-clockwise, so both directions are
            // covered without another loop.
            float area = FillMeshArea(BuildFillMesh(FillMethod::Radial360, origin, origin % 2 == 0, a));
            // Multiples of 0.125 are exact in binary, so comparing the remainder with 0 is
            // reliable here. The amounts 0.4 and 0.9 end inside an octant, where the area need not
            // equal the amount.
            if (std::fmod(a, 0.125f) == 0.0f) {
                EXPECT_NEAR(area, a, 1e-5f) << a << " from " << origin;
            } else {
                EXPECT_GT(area, 0.0f);
            }
        }
    }
}

TEST(FillGeometry, RadialFromTopClockwiseReachesTheTopRightCorner) {
    FillMesh m = BuildFillMesh(FillMethod::Radial360, 2, true, 0.125f);
    // An eighth is a single triangle. Its outer edge runs from the middle of the top side, (0.5,
    // 1), to the corner at (1, 1), or to the left corner when the direction is reversed.
    ASSERT_EQ(m.points.size(), 3u);
    EXPECT_NEAR(m.points[1].x, 0.5f, 1e-5f);
    EXPECT_NEAR(m.points[1].y, 1.0f, 1e-5f);
    EXPECT_NEAR(m.points[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(m.points[2].y, 1.0f, 1e-5f);
    FillMesh ccw = BuildFillMesh(FillMethod::Radial360, 2, false, 0.125f);
    EXPECT_NEAR(ccw.points[2].x, 0.0f, 1e-5f);
}

TEST(Gradient, EvaluatesBetweenAndBeyondItsKeys) {
    Gradient g;
    g.colorKeys = {{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}, {Color(0, 1, 0), 0.5f}};  // unsorted
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    // In time order 0.25 lies halfway between red at 0 and green at 0.5, giving 0.5 of each.
    // Taking the keys as listed would blend red with blue and leave green at 0.
    Color mid = g.Evaluate(0.25f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.g, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.75f, 1e-6f);
    // Outside the keys the nearest end is held, and NaN gives the same colour as the start.
    EXPECT_EQ(g.Evaluate(-3.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(9.0f), Color(0, 0, 1, 0));
    EXPECT_EQ(g.Evaluate(NAN), Color(1, 0, 0, 1));

    g.mode = GradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.25f).g, 1.0f);  // the next key at or after t

    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
    Gradient inner;
    inner.colorKeys = {{Color(0, 0, 0), 0.3f}, {Color(1, 1, 1), 0.3f}};  // two keys at one time
    // At the shared time the first listed key wins, and just after it the second. The zero
    // distance between them must not be used as a divisor.
    EXPECT_EQ(inner.Evaluate(0.3f).r, 0.0f);
    EXPECT_EQ(inner.Evaluate(0.31f).r, 1.0f);
}
