/*
 * Checks how a MaterialSetRandomizer puts a group of presets, pairs of slot index and material,
 * onto the slots of a MeshRenderer. Some tests pass a group straight to SetMaterialPresetGroup,
 * others let the component choose one from presetGroups in its first frame. The fixture owns the
 * materials, while renderers, presets and checks use plain pointers to them, so identity can be
 * compared slot by slot.
 */
#include "framework/utilities/MaterialSetRandomizer.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using Utilities::MaterialPreset;
using Utilities::MaterialPresetGroup;
using Utilities::MaterialSetRandomizer;

namespace {

class MaterialSetRandomizerTest : public ::testing::Test {
protected:
    engine::Material& Mat(const std::string& name, engine::Color color) {
        auto m = std::make_unique<engine::Material>();
        m->name = name;
        m->SetColor(color);
        owned.push_back(std::move(m));
        // The vector may reallocate as it grows, but only the unique_ptrs move, so references
        // handed out earlier stay valid.
        return *owned.back();
    }
    // A renderer with three slots, and a randomizer that waits to be told.
    MaterialSetRandomizer& Make(bool randomizeOnStart = false) {
        auto& go = world.Create("Customer");
        go.SetActive(false);
        renderer = &go.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials({&Mat("Skin", {1, 0.8f, 0.6f}), &Mat("Shirt", {0, 1, 0}), &Mat("Hair", {0, 0, 0})});
        auto& r = go.AddComponent<MaterialSetRandomizer>();
        r.randomizeOnStart = randomizeOnStart;
        go.SetActive(true);
        return r;
    }
    // Keeps the order and any duplicate slots or null materials as given, since the tests depend
    // on all three.
    static MaterialPresetGroup Group(std::initializer_list<std::pair<int, engine::Material*>> presets) {
        MaterialPresetGroup g;
        for (auto& [index, material] : presets) g.presets.push_back({index, material});
        return g;
    }

    testing_support::TestWorld world;
    std::vector<std::unique_ptr<engine::Material>> owned;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(MaterialSetRandomizerTest, PresetsFillTheirSlotsAndLeaveTheOthers) {
    MaterialSetRandomizer& r = Make();
    engine::Material& red = Mat("Red", {1, 0, 0});
    engine::Material& blue = Mat("Blue", {0, 0, 1});
    engine::Material& white = Mat("White", {1, 1, 1});
    // Slot 2 is listed twice: white goes in first, then blue replaces it, yet the applied group
    // still reports 3 presets.
    const MaterialPresetGroup look = Group({{0, &red}, {2, &white}, {2, &blue}});
    const MaterialPresetGroup* applied = r.SetMaterialPresetGroup(&look);
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->Presets().size(), 3u);
    EXPECT_EQ(renderer->SlotMaterial(0), &red);
    EXPECT_EQ(renderer->SlotMaterial(2), &blue) << "a later preset of the same slot wins";
    ASSERT_NE(renderer->SlotMaterial(1), nullptr);
    // Slot 1 is compared by colour, not by pointer, so the check also holds if the slot has its
    // own copy of the shirt.
    EXPECT_EQ(renderer->SlotMaterial(1)->color(), (engine::Color{0, 1, 0})) << "slot 1 keeps its shirt";
    EXPECT_EQ(r.selectedGroup(), applied);
}

TEST_F(MaterialSetRandomizerTest, APresetPastTheRenderersSlotsIsSkippedWithAWarning) {
    MaterialSetRandomizer& r = Make();
    engine::Material& red = Mat("Red", {1, 0, 0});
    // Three slots allow the indices 0 to 2, so 3 and -1 are skipped with a warning, 1 is applied,
    // and the null material leaves slot 0 alone. The bad entries come first, which shows that they
    // don't stop the valid one after them.
    const MaterialPresetGroup look = Group({{3, &red}, {-1, &red}, {1, &red}, {0, nullptr}});
    ASSERT_NE(r.SetMaterialPresetGroup(&look), nullptr);
    EXPECT_EQ(renderer->materialCount(), 3);
    EXPECT_EQ(renderer->SlotMaterial(1), &red);
    EXPECT_NE(renderer->SlotMaterial(0), nullptr) << "a preset without a material changes nothing";
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "slot 3"));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "slot -1"));
}

TEST_F(MaterialSetRandomizerTest, NoRendererOrNoGroupAppliesNothing) {
    MaterialSetRandomizer& r = Make();
    engine::Material* before = renderer->SlotMaterial(0);
    EXPECT_EQ(r.SetMaterialPresetGroup(nullptr), nullptr);
    EXPECT_TRUE(world.log().Contains("[MaterialSetRandomizer] MaterialPresetGroup parameter is null!"));
    EXPECT_EQ(renderer->SlotMaterial(0), before);
    EXPECT_EQ(r.selectedGroup(), nullptr);

    // This object has no renderer, so even a valid group gives null.
    auto& bare = world.Create("Bare").AddComponent<MaterialSetRandomizer>();
    const MaterialPresetGroup look = Group({{0, &Mat("Red", {1, 0, 0})}});
    EXPECT_EQ(bare.SetMaterialPresetGroup(&look), nullptr);
    EXPECT_TRUE(world.log().Contains("Renderer component not found!"));
}

TEST_F(MaterialSetRandomizerTest, RandomizeOnStartAppliesOneOfTheGroups) {
    auto& go = world.Create("Customer");
    go.SetActive(false);
    // Points the fixture's renderer at this object, as Make is not used here. The groups have to
    // be filled in before activation, and randomizeOnStart is left at its default, which the test
    // therefore depends on.
    renderer = &go.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({&Mat("Skin", {1, 1, 1})});
    auto& r = go.AddComponent<MaterialSetRandomizer>();
    engine::Material& red = Mat("Red", {1, 0, 0});
    engine::Material& blue = Mat("Blue", {0, 0, 1});
    r.presetGroups = {Group({{0, &red}}), Group({{0, &blue}})};
    go.SetActive(true);
    world.Step();
    ASSERT_NE(r.selectedGroup(), nullptr);
    engine::Material* slot = renderer->SlotMaterial(0);
    // The choice is random, so either group's material passes.
    EXPECT_TRUE(slot == &red || slot == &blue);
}

TEST_F(MaterialSetRandomizerTest, AnEmptyListOfGroupsWarnsAndKeepsTheLook) {
    // The flag is on but presetGroups stays empty, so the first frame warns; a direct call then
    // returns null as well.
    MaterialSetRandomizer& r = Make(true);
    engine::Material* before = renderer->SlotMaterial(0);
    world.Step();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "No preset groups"));
    EXPECT_EQ(r.RandomizeMaterials(), nullptr);
    EXPECT_EQ(renderer->SlotMaterial(0), before);
}

}  // namespace
