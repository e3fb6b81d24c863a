/*
 * Loads sprites and materials from real files and checks the values that arrive, including what is
 * left when the data is bad. TempContent writes the files and points Resources at their folder,
 * then restores the earlier root and deletes the folder. Each test declares it before the world,
 * so it is destroyed last and the files outlast everything loaded from them.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A content folder of its own, so the test owns every file it reads.
struct TempContent {
    // One folder per process: ctest runs these tests side by side.
    fs::path root = fs::temp_directory_path() / ("cargoshop_render_assets_" + std::to_string(getpid()));
    // Read before the constructor body changes the root, so the destructor can put it back.
    std::string previous = Resources::ContentRoot();
    TempContent() {
        std::error_code ec;
        // Clears what an earlier process with the same id may have left; with ec a missing folder
        // is no error.
        fs::remove_all(root, ec);
        fs::create_directories(root / "materials");
        fs::create_directories(root / "textures");
        // RGBA with the top row first: red and green, then blue and white. Each row is 8 bytes,
        // the stride passed below.
        const uint8_t px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        stbi_write_png((root / "textures/tiles.png").c_str(), 2, 2, 4, px, 8);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(root / "textures/broken.png") << "not a png";
        std::ofstream(root / "materials/Water.json") << R"({ "type": "Material", "shader": "Water",
            "color": "#3366CC", "transparent": true, "keywords": ["_EMISSION"],
            "floats": [{ "name": "_Amplitude1", "value": 0.25 }],
            "colors": [{ "name": "_EmissionColor", "value": [0.1, 0.2, 0.3, 1] }],
            "mainTexture": "textures/tiles.png", "mainTextureOffset": [0.5, 0] })";
        std::ofstream(root / "materials/Bad.json") << R"({ "type": "Material", "color": 7, "mainTexture": "textures/broken.png" })";
        Resources::SetContentRoot(root.string());
    }
    ~TempContent() {
        Resources::SetContentRoot(previous);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};
}  // namespace

// A row of two RGBA pixels takes 8 bytes, so with the bottom row first byte 8 is the red channel
// of the upper left pixel. In an image left upside down it would belong to the blue pixel and be
// 0.
TEST(RenderAssets, PngLoadsAsASpriteWithItsTexture) {
    TempContent content;
    testing_support::TestWorld t;
    Ref<Sprite> s = Resources::Load<Sprite>("textures/tiles.png");
    ASSERT_TRUE(s);
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->texture()->width(), 2);
    EXPECT_EQ(s->rect(), Rect(0, 0, 2, 2));
    // Rows from the bottom: the image's top-left red pixel is in the upper row.
    EXPECT_EQ(s->texture()->pixels()[8], 255);
    EXPECT_EQ(Resources::Load<Sprite>("textures/tiles.png").get(), s.get());  // loaded once
}

TEST(RenderAssets, MaterialJsonSetsItsProperties) {
    TempContent content;
    testing_support::TestWorld t;
    Ref<Material> m = Resources::Load<Material>("materials/Water");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader(), "Water");
    EXPECT_TRUE(m->transparent);
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Amplitude1"), 0.25f);
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    // CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(m->color().b, 0.8f, 1e-6f);
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture()->width(), 2);
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(t.log().Count(LogLevel::Warning), 0);
}

TEST(RenderAssets, BrokenMaterialDataIsReportedAndLoadsWithDefaults) {
    TempContent content;
    testing_support::TestWorld t;
    Ref<Material> m = Resources::Load<Material>("materials/Bad");
    ASSERT_TRUE(m);
    // Each bad value falls back to its default while the material itself still loads.
    EXPECT_EQ(m->color(), Color::White());
    EXPECT_EQ(m->mainTexture(), nullptr);
    EXPECT_TRUE(t.log().Contains("materials/Bad.json"));
    EXPECT_TRUE(t.log().Contains("textures/broken.png"));
}
