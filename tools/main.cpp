// cargoshop-tools: the level builder's buttons, from the command line.
//
//   cargoshop-tools generate --scene Level_Bucket_01 --object Scenery/Rocks [--seed 7]
//   cargoshop-tools clear    --scene Level_Bucket_01 --object Scenery/Rocks
//   cargoshop-tools combine  --scene Level_Bucket_01 --object Scenery/Rocks
//
// Each loads the scene, presses the button of the SceneObjectGenerator on
// that object and writes the scene file back in place.
#include "tools/scene/SceneTool.h"

#include <CLI/CLI.hpp>

#include <string>

int main(int argc, char** argv) {
    tools::SceneToolOptions o;
    std::string content = CARGOSHOP_TOOLS_CONTENT_DIR;
    long long seed = -1;
    CLI::App cli{"CargoShop level tools: scatter templates over a level and write the scene back"};
    cli.require_subcommand(1);
    cli.add_option("--content", content, "The content folder the scene lives in")->check(CLI::ExistingDirectory);
    const struct {
        const char* name;
        const char* what;
    } commands[] = {
        {"generate", "Scatter the generator's templates over the ground (replaces what it generated before)"},
        {"clear", "Remove everything below the generator"},
        {"combine", "Merge the generated copies' meshes when the level starts"},
    };
    for (const auto& c : commands) {
        CLI::App* sub = cli.add_subcommand(c.name, c.what);
        sub->add_option("--scene", o.scene, "A scene of the catalogue (content/project.json)")->required();
        sub->add_option("--object", o.object, "Path of the object with the SceneObjectGenerator, e.g. Scenery/Rocks")
            ->required();
        if (std::string(c.name) == "generate")
            sub->add_option("--seed", seed, "Seed the random choices, spacings and scales")
                ->check(CLI::NonNegativeNumber);
        sub->callback([&o, name = std::string(c.name)] { o.command = name; });
    }
    CLI11_PARSE(cli, argc, argv);
    if (seed >= 0) o.seed = static_cast<uint64_t>(seed);
    return static_cast<int>(tools::RunSceneTool(o, content));
}
