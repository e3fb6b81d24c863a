/*
 * Checks a generator that walks a rectangular area in steps, places copies of templates where it
 * finds ground, and can merge or clear them. Boxes on one layer serve as ground and boxes on
 * another mark places to ignore. Tests call Generate directly and read the outcome from
 * objectCount, placedPrefabs() and the children of generator->parent, whose order is the order of
 * placement. Random runs are seeded through engine::Random so that they can be repeated.
 */
#include "framework/tools/SceneObjectGenerator.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Brackwell::Utilities::Stage::SceneObjectGenerator;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kGround = 11;
constexpr int kIgnore = 4;

// A generator over ground boxes, with templates that are plain cubes.
class GeneratorTest : public ::testing::Test {
protected:
    // Goes through Renew so that a test's first world and those made later inside a loop start in
    // the same state.
    GeneratorTest() { Renew(); }

    // A new game: a fresh world with the three templates and a generator.
    void Renew() {
        generator = nullptr;
        templates.clear();
        ownedMaterial.reset();
        // Destroyed explicitly before the next line, because plain assignment would build the new
        // world while the old one still existed.
        worldPtr.reset();
        worldPtr = std::make_unique<testing_support::TestWorld>();
        ownedMaterial = std::make_unique<engine::Material>();
        material = ownedMaterial.get();
        material->name = "Stone";
        for (const char* name : {"Rock", "Bush", "Tree"}) {
            auto& t = world().Create(name);
            t.AddComponent<engine::MeshFilter>().primitive = "Cube";
            t.AddComponent<engine::MeshRenderer>().SetSharedMaterials({material});
            t.transform().SetPosition({0.0f, -100.0f, 0.0f});  // out of the way, as a template would be
            templates.push_back(&t);
        }
        generator = &world().Create("Scatter").AddComponent<SceneObjectGenerator>();
        // The masks hold one bit per layer: layer 11 gives 1 << 11 = 2048 and layer 4 gives 1 << 4
        // = 16.
        generator->spawnLayer.value = 1u << kGround;
        generator->ignoreLayer.value = 1u << kIgnore;
        // One template is enough for most tests; those about choosing between templates replace
        // this list.
        generator->prefabs = {templates[0]};
    }
    testing_support::TestWorld& world() { return *worldPtr; }

    // A box whose top is at y = 0, from x0 to x1 and z0 to z1.
    void Box(int layer, float x0, float x1, float z0, float z1, float top = 0.0f) {
        auto& go = world().Create("Box");
        go.SetLayer(layer);
        // The centre is the middle of the extents and half a unit below the top, as the box is one
        // unit high. From -20 to 20 with top 0, that gives x = 0, y = -0.5 and a width of 40.
        go.transform().SetPosition({(x0 + x1) / 2, top - 0.5f, (z0 + z1) / 2});
        go.transform().SetLocalScale({x1 - x0, 1.0f, z1 - z0});
        go.AddComponent<engine::BoxCollider>();
    }

    std::vector<engine::GameObject*> Copies() const {
        std::vector<engine::GameObject*> out;
        // Before anything is generated there is no holder, and the list is simply empty.
        if (engine::Transform* holder = generator->parent.get())
            for (engine::Transform* t : holder->children()) out.push_back(&t->gameObject());
        return out;
    }

    std::unique_ptr<testing_support::TestWorld> worldPtr;
    std::unique_ptr<engine::Material> ownedMaterial;
    engine::Material* material = nullptr;
    std::vector<engine::GameObject*> templates;
    SceneObjectGenerator* generator = nullptr;
};

}  // namespace

TEST_F(GeneratorTest, ATenByTenAreaAtHalfUnitSpacingVisitsTwentyByTwentyPlaces) {
    Box(kGround, -20, 20, -20, 20);
    generator->Generate();
    // Ten units at a spacing of 0.5 make 20 places on each side, so 20 * 20 = 400. The far edge is
    // not visited: the last place is at 4.5, not at 5.
    EXPECT_EQ(generator->objectCount, 400);
    std::vector<engine::GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 400u);
    EXPECT_TRUE(generator->HasObjects());
    EXPECT_EQ(generator->parent->gameObject().name, "Generated Object");
    EXPECT_EQ(generator->parent->parent(), &generator->transform());
    // Column by column from the near left corner, each copy on the ground.
    const struct {
        size_t copy;
        Vector3 at;
    } places[] = {{0, {-5.0f, 0.0f, -5.0f}}, {1, {-5.0f, 0.0f, -4.5f}}, {20, {-4.5f, 0.0f, -5.0f}}, {399, {4.5f, 0.0f, 4.5f}}};
    // A copy's index is column * 20 + row. Copy 1 is one step along z, copy 20 opens the second
    // column, and 399 = 19 * 20 + 19 is the far corner.
    for (const auto& p : places)
        EXPECT_LT(glm::length(copies[p.copy]->transform().position() - p.at), 1e-4f) << p.copy;
    EXPECT_EQ(generator->GetStartingPoint(), Vector3(-5.0f, 0.0f, -5.0f));
    // The end point is the corner of the area, half a unit beyond the last place visited.
    EXPECT_EQ(generator->GetEndPoint(), Vector3(5.0f, 0.0f, 5.0f));
}

TEST_F(GeneratorTest, IgnoredPlacesCountNothingAndBarePlacesCountButStayEmpty) {
    // Ground under x < 0; the ignore layer over -2 to -0.5, above the ground.
    Box(kGround, -5.25f, -0.25f, -6, 6);
    // The box edges lie a quarter unit off the half-unit grid, so no place falls on an edge where
    // a hit would depend on rounding.
    Box(kIgnore, -2.25f, -0.25f, -6, 6, 2.0f);
    generator->Generate();
    // The ignore box covers the columns at -2, -1.5, -1 and -0.5, which takes 4 * 20 places off
    // the count. Bare places at x >= 0 still count, giving 320.
    EXPECT_EQ(generator->objectCount, 400 - 4 * 20);
    // Ground reaches ten columns, from -5 to -0.5. Less the four ignored ones, six columns of 20
    // copies remain.
    EXPECT_EQ(Copies().size(), 6u * 20u);
}

TEST_F(GeneratorTest, TemplatesTakenInTurnSkipOnlyIgnoredPlaces) {
    // Three columns (x -0.75, -0.25, 0.25) of two places; the middle column is
    // bare ground in one case and ignored in the other.
    const struct {
        const char* what;
        int middleLayer;  // -1: no box at all
        // Template indices in order of placement. The first column takes 0 and 1. A bare middle
        // column uses up turns 2 and 0 without a copy, so the last column gets 1 and 2. An ignored
        // middle uses no turn, and the last column goes on with 2 and 0.
        std::vector<int> placed;
        // Counts places that were not ignored, whether or not a copy was put there: 6 with a bare
        // middle column, 4 with an ignored one.
        int count;
    } cases[] = {
        {"every place filled", kGround, {0, 1, 2, 0, 1, 2}, 6},
        {"a bare middle still moves the turn on", -1, {0, 1, 1, 2}, 6},
        {"an ignored middle does not", kIgnore, {0, 1, 2, 0}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own world, or the boxes of the previous case would still lie under
        // the area.
        Renew();
        generator->prefabs = {templates[0], templates[1], templates[2]};
        generator->size = {1.5f, 1.0f};
        Box(kGround, -1.0f, -0.5f, -2, 2);
        Box(kGround, 0.0f, 0.5f, -2, 2);
        // Each box is half a unit wide with its column in the middle, as -0.25 is between -0.5 and
        // 0. The ignore box is raised to 1, while -1 adds no box and leaves the column bare.
        if (c.middleLayer >= 0) Box(c.middleLayer, -0.5f, 0.0f, -2, 2, c.middleLayer == kIgnore ? 1.0f : 0.0f);
        generator->Generate();
        EXPECT_EQ(generator->placedPrefabs(), c.placed);
        EXPECT_EQ(generator->objectCount, c.count);
        std::vector<engine::GameObject*> copies = Copies();
        ASSERT_EQ(copies.size(), c.placed.size());
        // The names tie the reported indices to the objects actually copied, so a list that
        // disagreed with the scene would fail.
        for (size_t i = 0; i < copies.size(); ++i)
            EXPECT_EQ(copies[i]->name, templates[static_cast<size_t>(c.placed[i])]->name + "(Clone)");
    }
}

TEST_F(GeneratorTest, RandomStepsTemplatesAndScalesStayInTheirRangesAndRepeatUnderASeed) {
    Box(kGround, -20, 20, -20, 20);
    generator->prefabs = {templates[0], templates[1], templates[2]};
    generator->randomPrefabs = true;
    generator->randomSpacing = true;
    generator->minSpacing = 0.4f;
    generator->maxSpacing = 0.9f;
    generator->randomScale = true;
    generator->uniformScale = false;
    // The ranges of the three axes do not overlap, so a scale given to the wrong axis falls
    // outside its bounds.
    generator->minScale = {0.5f, 1.0f, 2.0f};
    generator->maxScale = {0.6f, 1.5f, 3.0f};

    auto run = [&] {
        // Seeded inside the lambda so that both runs start from the same random sequence.
        engine::Random::InitState(2024);
        generator->Generate();
        std::vector<Vector3> where;
        for (engine::GameObject* copy : Copies()) {
            where.push_back(copy->transform().position());
            Vector3 s = copy->transform().localScale();
            EXPECT_TRUE(s.x >= 0.5f && s.x <= 0.6f && s.y >= 1.0f && s.y <= 1.5f && s.z >= 2.0f && s.z <= 3.0f);
        }
        return std::make_pair(where, generator->placedPrefabs());
    };
    auto first = run();
    // Generates again on the same generator, so the list must hold the new copies alone to equal
    // the first.
    auto second = run();
    EXPECT_EQ(first, second);
    // Every template is drawn, and every step along a column is in range.
    for (int k = 0; k < 3; ++k) EXPECT_NE(std::count(first.second.begin(), first.second.end(), k), 0);
    const std::vector<Vector3>& at = first.first;
    int steps = 0;
    for (size_t i = 1; i < at.size(); ++i) {
        // A change of x means that a new column has begun, where z jumps back to the near edge and
        // the difference is not a step.
        if (at[i].x != at[i - 1].x) continue;
        float step = at[i].z - at[i - 1].z;
        // The small margin covers rounding, since a step is recovered here as the difference of
        // two float positions.
        EXPECT_TRUE(step >= 0.4f - 1e-5f && step <= 0.9f + 1e-5f) << step;
        ++steps;
    }
    // Keeps the range check from passing because hardly any steps were looked at. Even at the
    // largest step of 0.9, a length of 10 holds 12 places and so 11 steps in one column.
    EXPECT_GT(steps, 50);
}

TEST_F(GeneratorTest, FixedAndUniformScalesAreGivenAsSet) {
    Box(kGround, -20, 20, -20, 20);
    // Two places a side at the default spacing, so four copies per case are enough to check.
    generator->size = {1.0f, 1.0f};
    const struct {
        bool uniform;
        bool random;
        // For the fixed cases both bounds are the same, which turns the range check below into
        // equality within 1e-6.
        Vector3 low, high;
    } cases[] = {
        {true, false, Vector3(2.0f), Vector3(2.0f)},                    // scaleUniform
        {false, false, Vector3(1.0f, 3.0f, 0.5f), Vector3(1.0f, 3.0f, 0.5f)},  // scale
        {true, true, Vector3(0.2f), Vector3(0.4f)},                     // one draw for all axes
    };
    generator->scaleUniform = 2.0f;
    generator->scale = {1.0f, 3.0f, 0.5f};
    generator->minScaleUniform = 0.2f;
    generator->maxScaleUniform = 0.4f;
    // The scale values are set once above, and the two flags alone decide which of them a case
    // uses.
    for (const auto& c : cases) {
        generator->uniformScale = c.uniform;
        generator->randomScale = c.random;
        generator->Generate();
        for (engine::GameObject* copy : Copies()) {
            Vector3 s = copy->transform().localScale();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(s[axis], c.low[axis] - 1e-6f);
                EXPECT_LE(s[axis], c.high[axis] + 1e-6f);
            }
            if (c.uniform) {
                // Compared exactly, because one value is used for all three axes. Separate draws
                // between 0.2 and 0.4 would hardly agree to the last bit.
                EXPECT_TRUE(s.x == s.y && s.y == s.z);
            }
        }
    }
}

TEST_F(GeneratorTest, StepsThatWouldNeverEndAreRefusedAndTheLastResultKept) {
    Box(kGround, -20, 20, -20, 20);
    generator->size = {1.0f, 1.0f};
    // A valid run first, so that there is a result of four copies for the refused runs to
    // preserve.
    generator->Generate();
    ASSERT_EQ(generator->objectCount, 4);
    const struct {
        const char* what;
        bool random;
        float spacing, maxSpacing;
        Vector2 size;
        const char* warning;
    } cases[] = {
        {"no spacing", false, 0.0f, 1.0f, {1, 1}, "Spacing is 0"},
        {"negative spacing", false, -0.5f, 1.0f, {1, 1}, "Spacing is -0.5"},
        {"no random maximum", true, 0.5f, 0.0f, {1, 1}, "Max spacing is 0"},
        {"random steps that fall back on the whole", true, 0.5f, 0.5f, {1, 1}, "does not move on"},
        {"an area without end", false, 0.5f, 1.0f, {1e30f, 1e30f}, "more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a warning from an earlier one cannot satisfy the check.
        world().log().Clear();
        generator->randomSpacing = c.random;
        generator->spacing = c.spacing;
        // With a maximum of 0.5 the average random step is (-1 + 0.5) / 2 = -0.25. Single steps
        // may go forward, but the walk as a whole drifts away from the far edge.
        generator->minSpacing = -1.0f;
        generator->maxSpacing = c.maxSpacing;
        // At 1e30 a float cannot register the step: -5e29 + 0.5 is still -5e29, so a walk over
        // that area would stand still.
        generator->size = c.size;
        generator->Generate();
        EXPECT_TRUE(world().log().Contains(engine::LogLevel::Warning, c.warning));
        // The refusal has to come before the old copies are removed, or a bad setting would cost
        // the user the last result.
        EXPECT_EQ(generator->objectCount, 4);
        EXPECT_EQ(Copies().size(), 4u);
    }
    generator->prefabs.clear();
    generator->Generate();
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Warning, "Prefabs array is empty! Please add the prefab/s."));
}

TEST_F(GeneratorTest, ClearRemovesEveryChildAtOnce) {
    // These children hang directly under the generator with no holder set, so Clear must go by the
    // generator's own children and not by `parent`.
    for (int i = 0; i < 3; ++i) world().Create("Child", &generator->transform());
    generator->objectCount = 3;
    generator->Clear();
    // Read without a world step in between, so the removal may not wait for the end of the frame.
    EXPECT_EQ(generator->transform().childCount(), 0);
    EXPECT_EQ(generator->objectCount, 0);
    EXPECT_FALSE(generator->parent);
    EXPECT_FALSE(generator->HasObjects());
}

TEST_F(GeneratorTest, CombinedCopiesOfAMovedGeneratorStayWhereTheyWere) {
    Box(kGround, -40, 40, -40, 40);
    generator->transform().SetPosition({10.0f, 0.0f, 20.0f});
    // Turned as well as moved, so that merging must undo the whole matrix above the copies and not
    // just an offset.
    generator->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    generator->size = {1.0f, 1.0f};
    generator->scaleUniform = 0.5f;
    generator->Generate();
    std::vector<Vector3> placed;
    // Recorded now because merging removes the copies.
    for (engine::GameObject* copy : Copies()) placed.push_back(copy->transform().position());
    ASSERT_EQ(placed.size(), 4u);

    generator->CombineMeshes();
    engine::GameObject& holder = generator->parent->gameObject();
    auto* filter = holder.GetComponent<engine::MeshFilter>();
    auto* renderer = holder.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(filter && filter->sharedMesh() && renderer);
    // The merged mesh keeps every vertex of the four cubes; none are shared or dropped.
    ASSERT_EQ(filter->sharedMesh()->vertexCount(), 4 * engine::Mesh::Primitive(engine::PrimitiveType::Cube)->vertexCount());
    EXPECT_EQ(renderer->sharedMaterials(), std::vector<engine::Material*>{material});
    // Each copy's top corners, as the holder draws the merged mesh.
    const engine::Matrix4x4 m = holder.transform().localToWorldMatrix();
    std::vector<Vector3> drawn;
    for (const Vector3& v : filter->sharedMesh()->vertices()) drawn.push_back(Vector3(m * engine::Vector4(v, 1)));
    // At a scale of 0.5 a cube reaches 0.25 from its centre. The offsets follow the world axes, as
    // the copies do not take on the generator's 30 degree turn.
    for (Vector3 p : placed)
        for (Vector3 corner : {p + Vector3(0.25f, 0.25f, 0.25f), p + Vector3(-0.25f, -0.25f, -0.25f)})
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                    [&](const Vector3& d) { return glm::length(d - corner) < 1e-4f; }))
                << corner.x << " " << corner.y << " " << corner.z;
    world().Step();  // the copies go at the end of the frame
    // The copies are gone while the holder stays active, since it now draws the merged mesh.
    EXPECT_EQ(holder.transform().childCount(), 0);
    EXPECT_TRUE(holder.activeSelf());
}

TEST_F(GeneratorTest, CombiningTakesAMaterialFromBelowAndDoesNothingWithoutCopies) {
    generator->CombineMeshes();  // no holder
    auto& holder = world().Create("Generated Object", &generator->transform());
    generator->parent = &holder.transform();
    generator->CombineMeshes();  // no children
    // An early return must come before any component is added, so an empty holder stays as it was.
    EXPECT_FALSE(holder.GetComponent<engine::MeshFilter>());

    // The first child has no renderer of its own; one further down has.
    auto& plain = world().Create("Group", &holder.transform());
    // Two levels below the holder, so both the mesh and the material have to be found by searching
    // the whole branch and not just direct children.
    auto& piece = world().Create("Piece", &plain.transform());
    piece.AddComponent<engine::MeshFilter>().primitive = "Cube";
    piece.AddComponent<engine::MeshRenderer>().SetSharedMaterials({material});
    generator->CombineMeshes();
    auto* renderer = holder.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sharedMaterials(), std::vector<engine::Material*>{material});
    // Exactly one cube's worth of vertices: the group without a mesh adds nothing, and the piece
    // is merged once.
    EXPECT_EQ(holder.GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(),
              engine::Mesh::Primitive(engine::PrimitiveType::Cube)->vertexCount());
}
