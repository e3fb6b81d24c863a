/*
 * Checks that colour and emission settings reach the material slot an entry names, and that the
 * write changes the shared material itself. RendererWith builds a renderer whose slots point at
 * materials owned by the fixture, and Entry fills one settings record. The first test calls
 * SetColor on single entries; the second lets a MaterialColorSetter apply its list when its object
 * is activated.
 */
#include "framework/tools/MaterialColorSetter.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Brackwell::Utilities::Visuals::MaterialColorSetter;
using Brackwell::Utilities::Visuals::MaterialSettings;
using engine::Color;

namespace {

class MaterialColorSetterTest : public ::testing::Test {
protected:
    // Every slot gets a material of its own, so a write to the wrong slot can be seen. The
    // renderer receives plain pointers while `owned` keeps the materials.
    engine::MeshRenderer& RendererWith(int slots) {
        auto& r = world.Create("Body").AddComponent<engine::MeshRenderer>();
        std::vector<engine::Material*> list;
        for (int i = 0; i < slots; ++i) {
            // Growth of this vector moves the unique_ptrs but not the materials, so pointers
            // handed to earlier renderers stay valid.
            owned.push_back(std::make_unique<engine::Material>());
            list.push_back(owned.back().get());
        }
        r.SetSharedMaterials(list);
        return r;
    }
    static MaterialSettings Entry(engine::Renderer* renderer, int index, Color base, bool emission = true) {
        MaterialSettings e;
        e.renderer = renderer;
        e.index = index;
        e.baseColor = base;
        e.emission = emission;
        e.emissionColor = {0.0f, 4.0f, 2.0f, 1.0f};  // high dynamic range
        return e;
    }

    testing_support::TestWorld world;
    std::vector<std::unique_ptr<engine::Material>> owned;
};

}  // namespace

TEST_F(MaterialColorSetterTest, WritesTheSlotItNamesOrTheLastOneAndLeavesTheRestAlone) {
    const Color red{1, 0, 0, 1};
    // An index beyond the end is pulled back to the last slot: with 2 slots, 5 becomes 1 and slot
    // 1 is written. An index of -1 switches the entry off, and a renderer with no slots leaves
    // nothing to write.
    const struct {
        const char* what;
        int slots;
        int index;
        int written;       // slot expected to change, -1 for none
        // The corrected index is stored back in the entry, so 5 reads as 1 afterwards. With no
        // slots there is no last one to move to, and the 0 stays.
        int indexAfter;
    } cases[] = {
        {"first slot", 2, 0, 0, 0},
        {"second slot", 2, 1, 1, 1},
        {"past the last slot", 2, 5, 1, 1},
        {"switched off", 2, -1, -1, -1},
        {"a renderer with no slots", 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MeshRenderer& renderer = RendererWith(c.slots);
        MaterialSettings entry = Entry(&renderer, c.index, red);
        entry.SetColor();
        EXPECT_EQ(entry.index, c.indexAfter);
        std::vector<engine::Material*> shared = renderer.sharedMaterials();
        // With no slots this loop checks nothing, and the case rests on the index and on SetColor
        // returning normally.
        for (int slot = 0; slot < c.slots; ++slot) {
            engine::Material& m = *shared[static_cast<size_t>(slot)];
            if (slot == c.written) {
                EXPECT_EQ(m.GetColor("_BaseColor"), red);
                EXPECT_EQ(m.GetFloat("_Emission"), 1.0f);
                EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{0.0f, 4.0f, 2.0f, 1.0f}));
            } else {
                // White is what an unwritten material reports, so any other colour means that the
                // write spilled over.
                EXPECT_EQ(m.GetColor("_BaseColor"), Color::White());
            }
        }
    }
    MaterialSettings noRenderer = Entry(nullptr, 0, red);
    noRenderer.SetColor();  // nothing to write, nothing breaks
}

TEST_F(MaterialColorSetterTest, ChangesTheSharedMaterialForEveryRendererUsingItInListOrder) {
    engine::MeshRenderer& first = RendererWith(1);
    auto& second = world.Create("Twin").AddComponent<engine::MeshRenderer>();
    // Both renderers now point at one material, so reading it through the second shows a change
    // made through the first.
    second.SetSharedMaterials(first.sharedMaterials());
    // Starting from 1 makes the final 0 a value that was really written, not one left from the
    // beginning.
    first.sharedMaterials()[0]->SetFloat("_Emission", 1.0f);

    auto& go = world.Create("Colours");
    go.SetActive(false);
    auto& setter = go.AddComponent<MaterialColorSetter>();
    // Both entries name slot 0 of the same renderer: red with emission on, then blue with emission
    // off. Applied in the reverse order they would leave red and 1.
    setter.materials = {Entry(&first, 0, {1, 0, 0, 1}), Entry(&first, 0, {0, 0, 1, 1}, false)};
    go.SetActive(true);  // loaded: the designer's colours are applied

    engine::Material& m = *second.sharedMaterials()[0];
    EXPECT_EQ(m.GetColor("_BaseColor"), (Color{0, 0, 1, 1}));  // the later entry wins
    EXPECT_EQ(m.GetFloat("_Emission"), 0.0f);
}
