// A scene file as the level tools read and write it back: located, loaded,
// generated over, written, then cleared.
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzTarget.h"
#include "tools/scene/SceneTool.h"

FUZZ_TARGET(scene_tool) {
    const fuzz::FuzzContent& content = fuzz::Content();
    static const bool piece = (content.Write("templates/Piece.json", R"({"name": "Piece", "components": [
        {"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer"}]})"), true);
    (void)piece;
    content.Write("scenes/Fuzz.json", fuzz::Text(data, size));
    tools::SceneToolOptions options;
    options.scene = "Fuzz";
    options.object = "Scatter";
    options.seed = 1;
    for (const char* command : {"generate", "combine", "clear"}) {
        options.command = command;
        tools::RunSceneTool(options, content.root());
    }
    return 0;
}
