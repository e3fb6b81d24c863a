#pragma once
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
// Radial: Bottom 0, Right 1, Top 2, Left 3.
enum class FillOrigin { Bottom = 0, Left = 0, Right = 1, Top = 2 };

// The filled part of an image in normalised rect coordinates (0,0 bottom-left,
// 1,1 top-right), which are also the texture coordinates within the sprite.
struct FillMesh {
    std::vector<Vector2> points;
    std::vector<uint16_t> triangles;  // three indices each
};

// Fill amounts live in 0..1; anything else (NaN included) is brought back.
float ClampFillAmount(float amount);

// `origin` follows FillOrigin's numbering for the method; out-of-range origins
// use the first. Radial fills sweep from the origin side's midpoint about the
// centre, clockwise as seen on screen unless `clockwise` is false; the angle
// is measured in normalised space, so an eighth of a fill from the top always
// reaches the top-right corner whatever the rect's shape.
FillMesh BuildFillMesh(FillMethod method, int origin, bool clockwise, float amount);

// The area of a mesh in normalised units (1 for a full fill); for tests and
// the debug view.
float FillMeshArea(const FillMesh& mesh);

}  // namespace engine
