/*
 * Computes the axis-aligned box around a transformed box without visiting its eight corners.
 */
#include "engine/core/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    Vector3 e{0.0f};
    // Absolute values stop axes cancelling: extents (1, 1, 1) turned 45 degrees about z become
    // about (1.41, 1.41, 1).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine
