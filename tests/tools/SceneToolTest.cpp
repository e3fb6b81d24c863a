/*
 * Runs the real tools program as a separate process over a private copy of the content and checks
 * the scene file it leaves behind. Each test starts from a level with an empty generator added,
 * calls the program through Tool, then compares the file as parsed JSON or loads it into a
 * TestWorld to see what the engine makes of it. The expected copies come from running the
 * generator in this process with the same seed. Exit status and stderr carry the program's verdict
 * on a refused run.
 */
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "framework/tools/SceneObjectGenerator.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Brackwell::Utilities::Stage::SceneObjectGenerator;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kScene = "Level_Bucket_01";
constexpr const char* kObject = "Scenery/Rocks";

// A copy of the game's content with a generator placed in the bucket level,
// on the floor beside the bin, and the tools program to run over it.
class SceneToolTest : public ::testing::Test {
protected:
    SceneToolTest() {
        // The program rewrites scene files in place, so it is only ever pointed at this copy.
        fs::copy(TOOLS_TEST_CONTENT, content, fs::copy_options::recursive);
        Json scene = ReadScene();
        Json generator = {{"type", "SceneObjectGenerator"},
                          {"prefabs", Json::array({{{"template", "cargo/Cargo_Box"}}, {{"template", "cargo/Cargo_Ball"}}})},
                          {"randomPrefabs", true},
                          {"spawnLayer", Json::array({"Ground"})},
                          {"ignoreLayer", Json::array({"Goal"})},
                          // Scale 1, where the templates have their own: it must be written.
                          {"size", {6, 1.5}}};
        // Rocks() finds this entry as the last of the objects, so nothing may be appended after
        // it.
        scene["objects"].push_back({{"name", "Scenery"},
                                    {"children", Json::array({{{"name", "Rocks"},
                                                               {"transform", {{"position", {12, 0, -2}}}},
                                                               {"components", Json::array({generator})}}})}});
        WriteScene(scene);
        // What the tests compare against is the level with its generator, not the file as it was
        // copied.
        original = scene;
    }

    fs::path SceneFile() const { return content / "scenes" / (std::string(kScene) + ".json"); }
    Json ReadScene() const {
        std::ifstream in(SceneFile());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto json = engine::ParseOrderedJson(text.str(), error);
        EXPECT_TRUE(json) << error;
        return json ? *json : Json();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the program is started.
    void WriteScene(const Json& scene) const { std::ofstream(SceneFile()) << scene.dump(1) << "\n"; }
    static Json& Rocks(Json& scene) { return scene["objects"].back()["children"][0]; }

    // Runs the program; its exit status.
    int Tool(const std::vector<std::string>& args) const {
        // Arguments are wrapped in single quotes for the shell, so none of them may contain one.
        std::string command = std::string(CARGOSHOP_TOOLS_EXE) + " --content '" + content.string() + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        // The redirect truncates the file, so Stderr() tells of the latest run only.
        command += " 2>'" + (folder / "stderr.txt").string() + "'";
        int status = std::system(command.c_str());
        // system() returns a wait status, not an exit code; -1 stands for a run that did not exit
        // normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Stderr() const {
        std::ifstream in(folder / "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    struct Copy {
        std::string name;
        engine::Vector3 position, scale;
        bool operator==(const Copy&) const = default;
    };
    // What the generator holds in the level as it loads from the copy.
    std::vector<Copy> Loaded(testing_support::TestWorld& world, std::optional<uint64_t> generateWithSeed = {}) {
        engine::Resources::SetContentRoot(content.string());
        // Seeded before the load, so that whatever the load itself draws from Random follows from
        // the seed too.
        if (generateWithSeed) engine::Random::InitState(*generateWithSeed);
        engine::Scene* scene = world.LoadScene(kScene);
        engine::GameObject* go = scene ? scene->Find(kObject) : nullptr;
        EXPECT_NE(go, nullptr);
        if (!go) return {};
        auto* generator = go->GetComponent<SceneObjectGenerator>();
        if (generateWithSeed) generator->Generate();
        std::vector<Copy> out;
        // A generator that has made nothing has no parent, and the list stays empty.
        if (generator->parent)
            for (engine::Transform* t : generator->parent->children())
                out.push_back({t->gameObject().name, t->position(), t->localScale()});
        // The count must agree with the copies: 36 after generating or when the file already held
        // them, 0 for the untouched level.
        EXPECT_EQ(generator->objectCount, generateWithSeed || !out.empty() ? 36 : 0);
        return out;
    }

    testing_support::TempFolder folder;
    // Must stay declared after `folder`: members are initialised in this order and the path is
    // built from it.
    fs::path content = folder / "content";
    Json original;
};

}  // namespace

TEST_F(SceneToolTest, GenerateWritesTheCopiesTheEditorButtonWouldMakeAndNothingElse) {
    std::vector<Copy> expected;
    {
        // The block ends this world before the one that loads the result is made, since each
        // becomes the current world.
        testing_support::TestWorld world;
        engine::Application::SetIsPlaying(false);
        expected = Loaded(world, 7);
    }
    // A size of 6 by 1.5 with one copy every half unit each way gives 12 * 3 = 36.
    ASSERT_EQ(expected.size(), 36u);  // 12 columns of 3 on the floor

    ASSERT_EQ(Tool({"generate", "--scene", kScene, "--object", kObject, "--seed", "7"}), 0) << Stderr();
    Json written = ReadScene();
    Json& rocks = Rocks(written);
    ASSERT_EQ(rocks["children"].size(), 1u);
    Json& holder = rocks["children"][0];
    EXPECT_EQ(holder["name"], "Generated Object");
    ASSERT_EQ(holder["children"].size(), 36u);
    // The seed decides which of the two a copy is; here it matters that each is written as a
    // template instance.
    for (const Json& copy : holder["children"])
        EXPECT_TRUE(copy["template"] == "cargo/Cargo_Box" || copy["template"] == "cargo/Cargo_Ball");
    Json& generator = rocks["components"][0];
    EXPECT_EQ(generator["objectCount"], 36);
    // The parent is stored as a path from the scene's root, and loading turns it back into the
    // object whose children Loaded() lists.
    EXPECT_EQ(generator["parent"], "Scenery/Rocks/Generated Object");

    // Loaded again, the level holds the same copies at the same places.
    {
        testing_support::TestWorld world;
        std::vector<Copy> loaded = Loaded(world);
        ASSERT_EQ(loaded.size(), expected.size());
        for (size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_EQ(loaded[i].name, expected[i].name) << i;
            // World positions are put together from the parents' poses, so they get a small
            // tolerance; local scales must survive the file exactly.
            EXPECT_LT(glm::length(loaded[i].position - expected[i].position), 1e-4f) << i;
            EXPECT_EQ(loaded[i].scale, expected[i].scale) << i;
        }
        EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, "scenes/Level_Bucket_01"));
    }
    // Everything but the generator's own entry is as it was, key for key.
    rocks.erase("children");
    // These two keys and the children are the whole of what generating may add. With them gone the
    // rest must match, key order included, as ordered_json compares it.
    generator.erase("objectCount");
    generator.erase("parent");
    EXPECT_EQ(written, original);
    // The same number of entries as in the source folder means no temporary file was left beside
    // the scene.
    EXPECT_EQ(std::distance(fs::directory_iterator(content / "scenes"), fs::directory_iterator()),
              std::distance(fs::directory_iterator(fs::path(TOOLS_TEST_CONTENT) / "scenes"), fs::directory_iterator()));

    // Works on the file generated above, so there are copies to remove.
    ASSERT_EQ(Tool({"clear", "--scene", kScene, "--object", kObject}), 0) << Stderr();
    Json cleared = ReadScene();
    EXPECT_FALSE(Rocks(cleared).contains("children"));
    EXPECT_EQ(Rocks(cleared)["components"][0]["objectCount"], 0);
    // Clearing leaves a count of 0 behind but no `parent`: if that key were still there, the
    // comparison below would fail.
    Rocks(cleared)["components"][0].erase("objectCount");
    EXPECT_EQ(cleared, original);
}

TEST_F(SceneToolTest, CombineAsksTheLevelToMergeTheCopiesWhenItStarts) {
    ASSERT_EQ(Tool({"generate", "--scene", kScene, "--object", kObject, "--seed", "3"}), 0) << Stderr();
    // Combining needs the copies to be in the file already. It sets a flag there and the merge
    // waits for the level to start.
    ASSERT_EQ(Tool({"combine", "--scene", kScene, "--object", kObject}), 0) << Stderr();
    Json written = ReadScene();
    EXPECT_EQ(Rocks(written)["components"][0]["combineMeshesAtRuntime"], true);

    testing_support::TestWorld world;
    engine::Resources::SetContentRoot(content.string());
    engine::Scene* scene = world.LoadScene(kScene);
    ASSERT_NE(scene, nullptr);
    // A loaded scene runs its first frames at the next step, so before this nothing has been
    // merged.
    world.Step(2);
    engine::GameObject* holder = scene->Find("Scenery/Rocks/Generated Object");
    ASSERT_NE(holder, nullptr);
    auto* filter = holder->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh());
    EXPECT_GT(filter->sharedMesh()->vertexCount(), 0);
    // The merged mesh sits on the holder itself and the single copies are gone from below it.
    EXPECT_EQ(holder->transform().childCount(), 0);
}

TEST_F(SceneToolTest, RefusedRunsLeaveTheFileAsItWas) {
    // A spacing of 0 makes generating fail on the setting itself. The other cases are refused for
    // what their arguments name, or because this level holds no copies yet.
    Json spaced = original;
    Rocks(spaced)["components"][0]["spacing"] = 0;
    WriteScene(spaced);
    // The path with "../scenes/" does lead to an existing file, so that refusal has to come from
    // the catalogue and not from a failed read.
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"a spacing of 0", {"generate", "--scene", kScene, "--object", kObject}, "Spacing is 0"},
        {"a scene outside the catalogue", {"generate", "--scene", "../scenes/Level_Bucket_01", "--object", kObject},
         "not a scene of the catalogue"},
        {"no such object", {"clear", "--scene", kScene, "--object", "Scenery/Pebbles"}, "no object"},
        {"an object inside a template instance", {"clear", "--scene", kScene, "--object", "Controls/Joystick"},
         "no object"},
        {"nothing generated to combine", {"combine", "--scene", kScene, "--object", kObject}, "nothing generated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tool(c.args), 1);
        EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
        // Compared after every case, so a run that changed the file is reported under its own
        // name.
        EXPECT_EQ(ReadScene(), spaced);
    }
    // A command line that does not parse never reaches the scene.
    EXPECT_NE(Tool({"generate", "--scene", kScene}), 0);
    // An unknown subcommand.
    EXPECT_NE(Tool({"scatter", "--scene", kScene, "--object", kObject}), 0);
    // main() keeps -1 for "no seed given", so a negative seed let through would run unseeded
    // instead of failing.
    EXPECT_NE(Tool({"generate", "--scene", kScene, "--object", kObject, "--seed", "-4"}), 0);
    EXPECT_EQ(ReadScene(), spaced);
}
