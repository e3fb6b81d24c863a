#include "engine/core/Bounds.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Bounds;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Colliders report their world box by corners and renderers by centre and
// size: both are this one type.
TEST(Bounds, CornersAndCentreDescribeTheSameBox) {
    Bounds b;
    b.SetMinMax({-1, 0, 2}, {3, 4, 2});
    ExpectNear(b.center, {1, 2, 2});
    ExpectNear(b.size(), {4, 4, 0});
    ExpectNear(b.min(), {-1, 0, 2});
    ExpectNear(b.max(), {3, 4, 2});
    EXPECT_TRUE(b.Contains({3, 4, 2}));
    EXPECT_FALSE(b.Contains({3, 4, 2.1f}));

    Bounds point({5, 5, 5}, Vector3(0.0f));
    EXPECT_FALSE(b.Intersects(point));
    b.Encapsulate(point);
    ExpectNear(b.max(), {5, 5, 5});
    EXPECT_TRUE(b.Intersects(point));
}

TEST(Bounds, TransformedBoxHoldsTheTurnedCorners) {
    Bounds unit({0, 0, 0}, {2, 2, 2});
    engine::Matrix4x4 m = glm::translate(engine::Matrix4x4(1.0f), Vector3(10, 0, 0));
    m = glm::rotate(m, glm::radians(45.0f), Vector3(0, 0, 1));
    Bounds turned = unit.Transformed(m);
    ExpectNear(turned.center, {10, 0, 0});
    float half = std::sqrt(2.0f);  // a unit square's half diagonal, times two
    ExpectNear(turned.extents, {half, half, 1});
}

}  // namespace
