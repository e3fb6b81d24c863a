#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tools {

// One editing command of the level builder's tools program over one scene
// of the catalogue: load it, press the component's button as the editor
// would, write the scene file back.
struct SceneToolOptions {
    std::string command;  // "generate", "clear" or "combine"
    std::string scene;    // a name of the catalogue
    std::string object;   // path of the object with the SceneObjectGenerator, "Root/Child"
    std::optional<uint64_t> seed;
};

// Exit status of a run: the scene file is written only on success.
enum class ToolStatus { Done = 0, Refused = 1, Failed = 2 };

// Runs it with `contentRoot` as the content folder; every message goes to
// the log, naming the file and the object.
ToolStatus RunSceneTool(const SceneToolOptions& options, const std::filesystem::path& contentRoot);

// The scene file of a catalogue name, inside the content folder; none (and
// `error` says why) for a name outside the catalogue or a file that would
// lie outside the folder.
std::optional<std::filesystem::path> SceneFileInside(const std::filesystem::path& contentRoot,
                                                     const std::string& scene, std::string& error);

}  // namespace tools
