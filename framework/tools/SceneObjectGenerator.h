#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

namespace Brackwell::Utilities::Stage {

// Scatters copies of templates on a grid over the ground of a layer: a ray
// straight down at every place of the grid, a copy where it meets the ground.
// A level builder runs Generate, Clear and CombineMeshes from the tools
// program (cargoshop-tools) and commits the scene it writes; the game can
// merge the copies' meshes when it starts.
class SceneObjectGenerator : public engine::Behaviour {
public:
    // More places than this in one Generate is a mistake in the sizes, not a
    // level (and an endless area would never finish): refused.
    static constexpr long long kMaxPlaces = 100000;
    // Random steps may take more places than their mean promised; past this
    // many a run of steps that fell back is stopped.
    static constexpr long long kMaxVisits = 4 * kMaxPlaces;

    std::vector<engine::Ref<engine::GameObject>> prefabs;
    bool randomPrefabs = false;
    engine::LayerMask spawnLayer;
    engine::LayerMask ignoreLayer;
    float rayHeightOrigin = 50.0f;
    float rayMaxRange = 100.0f;
    engine::Vector2 size{10.0f, 10.0f};
    bool randomSpacing = false;
    float spacing = 0.5f;
    float minSpacing = 0.1f;
    float maxSpacing = 1.0f;
    bool uniformScale = true;
    bool randomScale = false;
    float scaleUniform = 1.0f;
    float minScaleUniform = 0.1f;
    float maxScaleUniform = 1.0f;
    engine::Vector3 scale{1.0f};
    engine::Vector3 minScale{0.1f};
    engine::Vector3 maxScale{1.0f};
    bool combineMeshesAtRuntime = false;
    bool showDebugRays = false;
    int objectCount = 0;  // read-out: grid places not excluded by the ignore layer
    engine::Ref<engine::Transform> parent;

    void Generate();
    void Clear();
    void CombineMeshes();

    bool HasObjects() const { return objectCount > 0; }
    engine::Vector3 GetStartingPoint() const { return _startingPoint; }
    engine::Vector3 GetEndPoint() const { return _endPoint; }
    static engine::Color GetRed() { return {1.0f, 0.0f, 0.0f, 1.0f}; }

    // Which template each copy under `parent` came from, in child order
    // (what the tools program writes back into the scene).
    const std::vector<int>& placedPrefabs() const { return _placedPrefabs; }

    static void Describe(engine::TypeInfo<SceneObjectGenerator>& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void UpdateCorners();
    // False, with a warning, for a step that would never move on.
    bool CanStep() const;
    float NextStep() const;
    int NextPrefab(int current) const;
    engine::Vector3 NextScale() const;

    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _startingPoint{0.0f};
    engine::Vector3 _endPoint{0.0f};
    std::vector<int> _placedPrefabs;
};

}  // namespace Brackwell::Utilities::Stage
