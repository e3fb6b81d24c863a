/*
 * Scatters prefab copies over a rectangle centred on the object: Generate walks it in steps, casts
 * a ray down at each place and puts a copy where the ray meets the spawn layer. The settings are
 * checked before the old result is cleared, so a refused run leaves that result standing. The
 * copies hang below one holder, kept in parent, which CombineMeshes can later merge into a single
 * mesh. _placedPrefabs notes which prefab each copy came from, in order of placement, and is
 * emptied when the copies are removed.
 */
#include "framework/tools/SceneObjectGenerator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/CustomLogger.h"
#include "framework/tools/MeshCombiner.h"

#include <fmt/format.h>

#include <cmath>

namespace Brackwell::Utilities::Stage {

using Debuggers::CustomLogger;
using engine::Vector3;

void SceneObjectGenerator::Describe(engine::TypeInfo<SceneObjectGenerator>& type) {
    type.Base<engine::Behaviour>()
        .Field("prefabs", &SceneObjectGenerator::prefabs)
        .Field("randomPrefabs", &SceneObjectGenerator::randomPrefabs)
        .Field("spawnLayer", &SceneObjectGenerator::spawnLayer)
        .Field("ignoreLayer", &SceneObjectGenerator::ignoreLayer)
        .Field("rayHeightOrigin", &SceneObjectGenerator::rayHeightOrigin)
        .Field("rayMaxRange", &SceneObjectGenerator::rayMaxRange)
        .Field("size", &SceneObjectGenerator::size)
        .Field("randomSpacing", &SceneObjectGenerator::randomSpacing)
        .Field("spacing", &SceneObjectGenerator::spacing)
        .Field("minSpacing", &SceneObjectGenerator::minSpacing)
        .Field("maxSpacing", &SceneObjectGenerator::maxSpacing)
        .Field("uniformScale", &SceneObjectGenerator::uniformScale)
        .Field("randomScale", &SceneObjectGenerator::randomScale)
        .Field("scaleUniform", &SceneObjectGenerator::scaleUniform)
        .Field("minScaleUniform", &SceneObjectGenerator::minScaleUniform)
        .Field("maxScaleUniform", &SceneObjectGenerator::maxScaleUniform)
        .Field("scale", &SceneObjectGenerator::scale)
        .Field("minScale", &SceneObjectGenerator::minScale)
        .Field("maxScale", &SceneObjectGenerator::maxScale)
        .Field("combineMeshesAtRuntime", &SceneObjectGenerator::combineMeshesAtRuntime)
        .Field("showDebugRays", &SceneObjectGenerator::showDebugRays)
        .Field("objectCount", &SceneObjectGenerator::objectCount, {0.0, static_cast<double>(kMaxVisits)})
        .Field("parent", &SceneObjectGenerator::parent)
        .Operation("Generate", &SceneObjectGenerator::Generate)
        .Operation("Clear", &SceneObjectGenerator::Clear)
        .Operation("CombineMeshes", &SceneObjectGenerator::CombineMeshes);
}

void SceneObjectGenerator::Awake() { _transform = &transform(); }

// Merges whatever parent refers to when play starts; with none set, CombineMeshes returns at once.
void SceneObjectGenerator::Start() {
    // The tools program edits the scene without playing it.
    if (engine::Application::isPlaying() && combineMeshesAtRuntime) CombineMeshes();
}

// Keeps the corners in step with a moving object, for the markers drawn in LateUpdate.
void SceneObjectGenerator::Update() { UpdateCorners(); }

// The area lies flat, so size.y is its depth along z. An object at x 10, z -4 with a size of 20 by
// 8 covers x 0 to 20 and z -8 to 0. The corners' height stays 0, since Generate works out the ray
// height by itself.
void SceneObjectGenerator::UpdateCorners() {
    Vector3 at = transform().position();
    _startingPoint = {at.x - size.x / 2.0f, 0.0f, at.z - size.y / 2.0f};
    _endPoint = {at.x + size.x / 2.0f, 0.0f, at.z + size.y / 2.0f};
}

// The corner markers stand at world height 0, while the box is drawn at the object's own height.
void SceneObjectGenerator::LateUpdate() {
    if (!engine::DebugDraw::enabled()) return;
    const engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::DebugDraw::DrawWireSphere(_startingPoint, 0.5f, yellow);
    engine::DebugDraw::DrawWireSphere(_endPoint, 0.5f, yellow);
    engine::DebugDraw::DrawWireCube(transform().position(), {size.x, 1.0f, size.y}, yellow);
}

// Refuses settings with which the walk in Generate could not cross the area or would take too many
// places. The comparisons are negated, as in !(a > 0), so that a NaN is refused as well.
bool SceneObjectGenerator::CanStep() const {
    // A step of 0 or less never reaches the far side of the area.
    if (!randomSpacing && !(spacing > 0.0f)) {
        CustomLogger::LogWarning(this, fmt::format("Spacing is {}: it must be above 0; nothing generated", spacing));
        return false;
    }
    if (randomSpacing && !(maxSpacing > 0.0f)) {
        CustomLogger::LogWarning(this,
                                 fmt::format("Max spacing is {}: it must be above 0; nothing generated", maxSpacing));
        return false;
    }
    // Random steps move on by their mean: one of 0 or less never gets across.
    float typical = randomSpacing ? (minSpacing + maxSpacing) / 2.0f : spacing;
    // A range from -1 to 3 has a mean of 1 and passes; -3 to 1 has a mean of -1 and is refused,
    // although its maximum is above 0.
    if (!(typical > 0.0f)) {
        CustomLogger::LogWarning(this, fmt::format("Random spacing from {} to {} does not move on: the mean step must "
                                                   "be above 0; nothing generated",
                                                   minSpacing, maxSpacing));
        return false;
    }
    // An area of 20 by 8 at a spacing of 3 gives 7 times 3, so 21 places. For random steps this is
    // an estimate from the mean. The sum is done in double, so a huge area cannot overflow an
    // integer before the limit is tested.
    double across = std::ceil(static_cast<double>(size.x) / typical);
    double deep = std::ceil(static_cast<double>(size.y) / typical);
    if (!(across * deep <= static_cast<double>(kMaxPlaces))) {
        CustomLogger::LogWarning(this, fmt::format("An area of {} x {} at a spacing of {} has more than {} places; "
                                                   "nothing generated",
                                                   size.x, size.y, typical, kMaxPlaces));
        return false;
    }
    return true;
}

// Random spacing is drawn anew for each step, so the columns do not line up with one another.
float SceneObjectGenerator::NextStep() const {
    return randomSpacing ? engine::Random::Range(minSpacing, maxSpacing) : spacing;
}

// Needs at least one prefab, which Generate makes sure of. In order, three prefabs run 0, 1, 2, 0;
// at random, the same one may come twice in a row.
int SceneObjectGenerator::NextPrefab(int current) const {
    int count = static_cast<int>(prefabs.size());
    if (randomPrefabs) return engine::Random::Range(0, count);
    return current + 1 >= count ? 0 : current + 1;
}

// Uniform scaling uses one number for all three axes and so keeps the proportions; otherwise each
// axis has its own value or its own draw.
Vector3 SceneObjectGenerator::NextScale() const {
    if (!randomScale) return uniformScale ? Vector3(scaleUniform) : scale;
    if (uniformScale) return Vector3(engine::Random::Range(minScaleUniform, maxScaleUniform));
    return {engine::Random::Range(minScale.x, maxScale.x), engine::Random::Range(minScale.y, maxScale.y),
            engine::Random::Range(minScale.z, maxScale.z)};
}

void SceneObjectGenerator::Generate() {
    if (prefabs.empty()) {
        CustomLogger::LogWarning(this, "Prefabs array is empty! Please add the prefab/s.");
        return;
    }
    // The corners as the last frame left them, also when no frame has run.
    UpdateCorners();
    // Comes before Clear, so that bad settings do not cost the copies already placed.
    if (!CanStep()) return;
    // The rays meet the ground where it stands now, moved or not since the
    // last physics step.
    engine::Physics::SyncTransforms();
    Clear();
    engine::GameObject& holder = engine::GameObject::Create("Generated Object");
    holder.transform().SetParent(&transform(), true);
    parent = &holder.transform();
    objectCount = 0;
    // Taking prefabs in order starts at the first one on each run, so the sequence does not depend
    // on earlier runs.
    int k = randomPrefabs ? engine::Random::Range(0, static_cast<int>(prefabs.size())) : 0;

    // Rays start this far above the object itself, not above the ground, so ground higher than
    // that is not met from above.
    const float y = transform().position().y + rayHeightOrigin;
    const Vector3 down{0.0f, -1.0f, 0.0f};
    long long visited = 0;
    bool warnedMissing = false;
    // A random step may draw 0 or less now and then; the count stops a run
    // of them that would never leave the area.
    const long long maxVisits = kMaxVisits;
    for (float x = _startingPoint.x; x < _endPoint.x && visited < maxVisits; x += NextStep()) {
        // Each column starts again at the near edge. The visit limit is in both loop conditions,
        // so reaching it in here ends the outer loop too.
        for (float z = _startingPoint.z; z < _endPoint.z && visited < maxVisits; z += NextStep()) {
            // Counted before the ignore test, so places that are skipped also use up the limit.
            ++visited;
            Vector3 origin{x, y, z};
            // Anything on the ignore layer within the ray's range rules the place out, even when
            // it lies below the ground. The skip passes over the lines at the end of the loop, so
            // the same prefab is still due at the next place.
            if (engine::Physics::Raycast(origin, down, rayMaxRange, ignoreLayer.value)) continue;
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(origin, down, hit, rayMaxRange, spawnLayer.value)) {
                if (showDebugRays) engine::DebugDraw::DrawRay(origin, down * hit.distance, GetRed(), 1.0f);
                if (engine::GameObject* prefab = prefabs[static_cast<size_t>(k)].get()) {
                    engine::GameObject& copy =
                        engine::Instantiate(*prefab, hit.point, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), parent.get());
                    // Replaces the scale the copy brought from its prefab; it does not multiply
                    // it.
                    copy.transform().SetLocalScale(NextScale());
                    // Noted only for copies really made, so the list stays level with the holder's
                    // children.
                    _placedPrefabs.push_back(k);
                } else if (!warnedMissing) {
                    // One warning per run: a second missing prefab, or the same one at later
                    // places, goes unreported.
                    warnedMissing = true;
                    CustomLogger::LogWarning(this, fmt::format("Prefab {} is missing: its places stay empty", k));
                }
            }
            // Each place that passes the ignore test counts and moves on to the next prefab, also
            // when the ray found no ground or the prefab was missing. Four such places, one of
            // them over a gap, give a count of 4 with three copies.
            ++objectCount;
            k = NextPrefab(k);
        }
    }
    if (visited >= maxVisits) {
        // Random steps that kept falling back: half an area is no result.
        Clear();
        CustomLogger::LogWarning(this, fmt::format("Stopped after {} places; nothing generated", maxVisits));
    }
}

// Removes every child of this object, not just the generated holder, so anything placed below it
// by hand goes too.
void SceneObjectGenerator::Clear() {
    // A copy of the list, so destroying the children cannot disturb the loop.
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    objectCount = 0;
    // With no holder, CombineMeshes does nothing until Generate has run again.
    parent.Reset();
    _placedPrefabs.clear();
}

// Turns the holder itself into the merged object: it picks a material, bakes the copies' meshes
// into the holder's space, gives the holder a filter and renderer, and then destroys the copies.
void SceneObjectGenerator::CombineMeshes() {
    engine::Transform* holder = parent.get();
    if (!holder || holder->childCount() == 0) return;
    // The first copy's material; a first copy without a renderer of its own
    // lends the look of the first renderer below the holder instead.
    engine::Renderer* look = holder->GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    if (!look) look = holder->gameObject().GetComponentInChildren<engine::MeshRenderer>();
    engine::Material* material = nullptr;
    // One material covers the whole merged mesh, so copies that looked different all take on this
    // one.
    if (look && !look->sharedMaterials().empty()) material = look->sharedMaterials()[0];
    if (!material) {
        CustomLogger::LogWarning(this, "No renderer with a material below the generated object: nothing combined");
        return;
    }
    // Collected before a filter is added to the holder, so a new, empty one is not among the
    // pieces. One that was already there is included.
    std::vector<engine::MeshFilter*> filters = holder->gameObject().GetComponentsInChildren<engine::MeshFilter>();
    engine::GameObject& go = holder->gameObject();
    auto* filter = go.GetComponent<engine::MeshFilter>();
    if (!filter) filter = &go.AddComponent<engine::MeshFilter>();
    auto* renderer = go.GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &go.AddComponent<engine::MeshRenderer>();
    // Merging goes through a local mesh because the holder's own filter may be one of the pieces,
    // and its mesh must not change while it is being read.
    engine::Mesh merged;
    Performance::MeshCombiner::Bake(*holder, filters, merged);
    // Dropped only after Bake, which may have read this mesh as a piece.
    filter->SetSharedMesh(nullptr);
    filter->mesh()->CombineMeshes({{&merged, 0, engine::Matrix4x4(1.0f)}}, true, false);
    renderer->SetSharedMaterials({material});
    // Bake switches the holder off when its own filter was in the list; without this the merged
    // mesh would stay hidden.
    go.SetActive(true);
    // The copies go whole, with whatever other components they carry. The holder stays and parent
    // still refers to it, so Clear can remove the merged result later.
    for (engine::Transform* child : holder->children()) engine::Destroy(&child->gameObject());
    _placedPrefabs.clear();
}

}  // namespace Brackwell::Utilities::Stage

ENGINE_COMPONENT(Brackwell::Utilities::Stage::SceneObjectGenerator)
