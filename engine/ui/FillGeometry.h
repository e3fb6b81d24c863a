#pragma once
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Each fill method numbers its own origins: a vertical
// bar's top is 1, a radial fill's top is 2.
enum class FillOriginHorizontal { Left, Right };
enum class FillOriginVertical { Bottom, Top };
enum class FillOriginRadial { Bottom, Right, Top, Left };

// How many origins a fill method has.
int FillOriginCount(FillMethod method);
// The name of an origin of a method ("Top"); null when the method has no such origin.
const char* FillOriginName(FillMethod method, int origin);
// The number of the origin of `method` called `name`; -1 when it has none by that name.
int FillOriginByName(FillMethod method, std::string_view name);
// "Bottom, Top": the origins of a method, for messages.
std::string FillOriginList(FillMethod method);

// The filled part of an image in normalised rect coordinates (0,0 bottom-left,
// 1,1 top-right), which are also the texture coordinates within the sprite.
struct FillMesh {
    std::vector<Vector2> points;
    std::vector<uint16_t> triangles;  // three indices each
};

// Fill amounts live in 0..1; anything else (NaN included) is brought back.
float ClampFillAmount(float amount);

// `origin` follows the method's own numbering; an origin the method does not
// have uses its first. Radial fills sweep from the origin side's midpoint about the
// centre, clockwise as seen on screen unless `clockwise` is false; the angle
// is measured in normalised space, so an eighth of a fill from the top always
// reaches the top-right corner whatever the rect's shape.
FillMesh BuildFillMesh(FillMethod method, int origin, bool clockwise, float amount);

// The area of a mesh in normalised units (1 for a full fill); for tests and
// the debug view.
float FillMeshArea(const FillMesh& mesh);

}  // namespace engine
