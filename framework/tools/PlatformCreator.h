#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

namespace Brackwell::Utilities::Stage {

// What a grid platform is built from: the piece templates for each kind of
// cell, the grid's size and which of its cells are filled. Data only; the
// building is a level builder's job.
class PlatformCreator : public engine::Behaviour {
public:
    static constexpr int kMaxCells = 1000;  // columns and rows each

    engine::Ref<engine::GameObject> center;
    engine::Ref<engine::GameObject> corner;
    engine::Ref<engine::GameObject> singlePath;
    engine::Ref<engine::GameObject> dualPath;
    engine::Ref<engine::GameObject> edge;
    engine::Ref<engine::GameObject> deadEnd;
    engine::Ref<engine::GameObject> solo;
    int columns = 10;
    int rows = 10;
    std::vector<std::vector<bool>> grid;  // [column][row], filled cells
    float spacing = 5.0f;
    bool initializedGrid = false;
    engine::Ref<engine::Transform> parent;

    static void Describe(engine::TypeInfo<PlatformCreator>& type);
};

}  // namespace Brackwell::Utilities::Stage
