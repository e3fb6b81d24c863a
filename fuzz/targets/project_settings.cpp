// content/project.json: layers, tags, the collision matrix, the catalogue.
#include "engine/core/World.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzTarget.h"

#include <filesystem>
#include <fstream>

// Loads the input as project settings, then runs three lookups over whatever was accepted; their
// results are dropped.
FUZZ_TARGET(project_settings) {
    const fuzz::FuzzContent& content = fuzz::Content();
    std::filesystem::path folder = content.root() / "project";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Reload reads them.
    std::ofstream(folder / "project.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Has to come before Reload, which would otherwise look under an earlier root.
    engine::Resources::SetContentRoot(folder.string());
    engine::World world;
    engine::ProjectSettings::Reload();
    engine::ProjectSettings::LayerIndex("Cargo");
    engine::ProjectSettings::HasScene("Fuzz");
    engine::ProjectSettings::LayersCollide(3, 8);
    return 0;
}
