/*
 * Fixes the conventions for rotation, hierarchy and parenting that code using transforms depends
 * on. Poses are set on small parent and child pairs and read back in world or local space, within
 * a small tolerance because they pass through float rotations. The pose version is checked as
 * well, since it must grow when a parent moves.
 */
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Vector3;
using testing_support::TestWorld;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerConventionAndDirections) {
    TestWorld tw;
    auto& t = tw.Create().transform();
    // A yaw of 90 turns forward from +z to +x, and right from +x to -z.
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
    t.SetEulerAngles({30, 45, 60});
    ExpectNear(t.eulerAngles(), {30, 45, 60});
    // Angles are read back within one turn: -10 becomes 350 and 370 becomes 10.
    t.SetEulerAngles({-10, 370, 0});
    ExpectNear(t.eulerAngles(), {350, 10, 0});
}

TEST(Transform, WorldPoseThroughTheHierarchy) {
    TestWorld tw;
    auto& parent = tw.Create("P").transform();
    auto& child = tw.Create("C", &parent).transform();
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vector3(2.0f));
    child.SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0,0,1) doubles to (0,0,2), turns to (2,0,0) and moves
    // by (1,0,0) to (3,0,0).
    ExpectNear(child.position(), {3, 0, 0});
    ExpectNear(child.lossyScale(), Vector3(2.0f));
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    child.SetPosition({1, 1, 1});
    ExpectNear(child.position(), {1, 1, 1});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    TestWorld tw;
    auto& a = tw.Create("A").transform();
    auto& b = tw.Create("B").transform();
    a.SetPosition({5, 0, 0});
    a.SetEulerAngles({0, 90, 0});
    b.SetPosition({1, 2, 3});
    uint32_t before = b.poseVersion();
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 3});
    EXPECT_GT(b.poseVersion(), before);
    b.SetParent(nullptr, true);
    ExpectNear(b.position(), {1, 2, 3});
    b.SetParent(&a, false);
    ExpectNear(b.localPosition(), {1, 2, 3});
    // The yaw of a sends local z 3 to +x and local x 1 to -z, around a at x 5.
    ExpectNear(b.position(), {5 + 3, 2, -1});
    // A cycle is refused.
    a.SetParent(&b);
    // Here b is already a child of a, so a keeps having no parent.
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Transform, MovingAParentChangesTheChildsPoseVersion) {
    TestWorld tw;
    auto& a = tw.Create("A").transform();
    auto& b = tw.Create("B", &a).transform();
    uint32_t v = b.poseVersion();
    a.SetPosition({0, 1, 0});
    EXPECT_GT(b.poseVersion(), v);
}

TEST(Transform, LookAtAndSiblings) {
    TestWorld tw;
    auto& root = tw.Create("Root").transform();
    auto& x = tw.Create("X", &root).transform();
    auto& y = tw.Create("Y", &root).transform();
    x.LookAt({0, 0, -5});
    ExpectNear(x.forward(), {0, 0, -1});
    x.LookAt(x.position());  // degenerate: unchanged
    ExpectNear(x.forward(), {0, 0, -1});
    EXPECT_EQ(y.GetSiblingIndex(), 1);
    // Moves Y from index 1 to 0; X stays a child and can still be found by name.
    y.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &y);
    EXPECT_EQ(root.Find("X"), &x);
    EXPECT_EQ(root.Find("Nope"), nullptr);
}

}  // namespace
