/*
 * Checks the rectangle arithmetic of RectLayout by itself, with no scene or canvas. Anchors,
 * pivot, size delta and anchored position go in with a parent rect, and the resulting rect is
 * compared with worked values. LocalRect is relative to the element's pivot and needs just the
 * parent's size, while RectInParent also depends on where the parent lies.
 */
#include "engine/ui/RectLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.width, w, 1e-4f);
    EXPECT_NEAR(r.height, h, 1e-4f);
}

}  // namespace

TEST(Rect, FixedSizeCentredRect) {
    RectLayout l;  // defaults: centred anchors, 100 x 100
    // The parent's centre is at (0, 0), so the pivot falls on the origin and both rects come out
    // the same.
    Rect parent{-200, -100, 400, 200};
    ExpectRect(l.LocalRect(parent.size()), -50, -50, 100, 100);
    EXPECT_EQ(l.PivotPosition(parent), Vector2(0, 0));
    ExpectRect(l.RectInParent(parent), -50, -50, 100, 100);
}

TEST(Rect, AnchorsAndOffsetsUnderAResizedParent) {
    // A bar stretched along the bottom: 10 in from each side, 30 tall, 5 up.
    RectLayout bar;
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    // The y anchors coincide, so the offsets fix the height at 35 - 5 = 30; the x anchors span the
    // parent, so the width is the parent's less 20.
    bar.SetOffsetMin({10, 5});
    bar.SetOffsetMax({-10, 35});
    struct Case {
        Rect parent;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 400, 300}, {10, 5, 380, 30}},
        {{0, 0, 1080, 1920}, {10, 5, 1060, 30}},
        {{-50, -50, 100, 100}, {-40, -45, 80, 30}},
        {{0, 0, 10, 10}, {10, 5, -10, 30}},  // narrower than its insets: negative width, no crash
    };
    for (const Case& c : cases) {
        Rect r = bar.RectInParent(c.parent);
        ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
    EXPECT_EQ(bar.offsetMin(), Vector2(10, 5));
    EXPECT_EQ(bar.offsetMax(), Vector2(-10, 35));
}

TEST(Rect, CornerAnchoredWithPivotAndAnchoredPosition) {
    RectLayout l;
    l.anchorMin = l.anchorMax = {1, 1};
    l.pivot = {1, 1};
    l.sizeDelta = {120, 60};
    l.anchoredPosition = {-20, -20};
    // The pivot lands at (800 - 20, 600 - 20) = (780, 580); taking off the size gives (660, 520).
    ExpectRect(l.RectInParent({0, 0, 800, 600}), 660, 520, 120, 60);
    ExpectRect(l.RectInParent({0, 0, 1600, 1200}), 1460, 1120, 120, 60);
    ExpectRect(l.LocalRect({800, 600}), -120, -60, 120, 60);
}

TEST(Rect, StretchFillsTheParent) {
    RectLayout l;
    l.Stretch();
    ExpectRect(l.RectInParent({0, 0, 1080, 1920}), 0, 0, 1080, 1920);
    EXPECT_EQ(l.offsetMin(), Vector2(0, 0));
    EXPECT_EQ(l.offsetMax(), Vector2(0, 0));
}

TEST(Rect, PivotChangeKeepsTheRectWhereItIs) {
    RectLayout l;
    l.anchorMin = {0.2f, 0.1f};
    l.anchorMax = {0.6f, 0.3f};
    l.sizeDelta = {40, 10};
    l.anchoredPosition = {7, -3};
    Rect parent{0, 0, 500, 400};
    Rect before = l.RectInParent(parent);
    // No parent is passed in, so the correction has to come from the layout's own values.
    l.SetPivotKeepingRect({0, 1});
    ExpectRect(l.RectInParent(parent), before.x, before.y, before.width, before.height);
}

TEST(Rect, SizeWithCurrentAnchors) {
    RectLayout l;
    l.anchorMin = {0, 0};
    l.anchorMax = {0.5f, 1};
    l.SetSizeWithCurrentAnchors({300, 50}, {400, 200});
    EXPECT_EQ(l.Size({400, 200}), Vector2(300, 50));
    // The anchors alone span 200 x 200, so the delta is 300 - 200 = 100 and 50 - 200 = -150.
    EXPECT_EQ(l.sizeDelta, Vector2(100, -150));
}

TEST(Rect, ContainsIsHalfOpen) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 10}));
    EXPECT_FALSE(r.Contains({10.01f, 5}));
    // A negative width holds no points, not even x = -1, which lies between its two edges.
    EXPECT_FALSE(Rect(0, 0, -5, 5).Contains({-1, 1}));
}
