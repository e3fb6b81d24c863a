/*
 * Runs one command, generate, clear or combine, on a scene's generator object and saves the result
 * in the scene's JSON file. Two views of the scene are held side by side: the SceneDocument, which
 * is the text to be edited, and a World into which the same scene is loaded so that the real
 * component can do the work. RunSceneTool finds the object in both, lets the live generator act,
 * and then either WriteBack copies its state into the document or, for combine, a flag is set
 * there. Saving comes last, so a refusal or failure before that step leaves the file as it was.
 */
#include "tools/scene/SceneTool.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/tools/SceneObjectGenerator.h"
#include "tools/scene/SceneDocument.h"

#include <fmt/format.h>

namespace tools {

using Brackwell::Utilities::Stage::SceneObjectGenerator;
using Json = SceneDocument::Json;

namespace {

constexpr const char* kGeneratorType = "SceneObjectGenerator";

// Compares whole path components, so "/a/content2/x" is not inside "/a/content" though the text
// begins alike. A path counts as inside itself. Both paths should already be canonical, since ".."
// is compared here as an ordinary name.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    auto r = root.begin(), f = file.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f) return false;
    return true;
}

// The template names of the generator's list, as the file gives them.
std::vector<std::optional<std::string>> PrefabNames(const Json& component) {
    // The result keeps one slot per list entry, because placed copies refer to templates by index.
    // An entry without a string "template" gives an empty slot rather than being skipped: for A, a
    // bare number, C, index 2 still means C.
    std::vector<std::optional<std::string>> names;
    auto list = component.find("prefabs");
    if (list == component.end() || !list->is_array()) return names;
    for (const Json& entry : *list) {
        std::optional<std::string> name;
        if (entry.is_object()) {
            auto t = entry.find("template");
            if (t != entry.end() && t->is_string()) name = t->get<std::string>();
        }
        names.push_back(name);
    }
    return names;
}

// Writes what the generator now holds into its entry: its children (the
// generated holder and the copies), the count and the holder reference.
bool WriteBack(Json& object, Json& component, const SceneObjectGenerator& generator, const std::string& path,
               std::string& error) {
    std::vector<std::optional<std::string>> names = PrefabNames(component);
    const std::vector<int>& placed = generator.placedPrefabs();
    const engine::Transform* holder = generator.parent.get();
    Json children = Json::array();
    for (const engine::Transform* child : generator.transform().children()) {
        // Counts the copies met so far under this child. The n-th copy visited takes the n-th
        // element of placedPrefabs(), so the visiting order must match that list: with placed {2,
        // 0}, the first copy gets names[2] and the second names[0].
        int index = 0;
        bool failed = false;
        children.push_back(SceneDocument::WriteObject(
            child->gameObject(), [&](const engine::GameObject& go) -> std::optional<std::string> {
                // The copies directly under the holder are the generated ones.
                if (&child->gameObject() == &go || go.transform().parent() != holder) return std::nullopt;
                // The callback can only answer with a name or none, so an error is noted in
                // `failed` and acted on once WriteObject has returned.
                if (index >= static_cast<int>(placed.size())) return failed = true, std::nullopt;
                int k = placed[static_cast<size_t>(index++)];
                if (k < 0 || k >= static_cast<int>(names.size()) || !names[static_cast<size_t>(k)])
                    return failed = true, std::nullopt;
                return names[static_cast<size_t>(k)];
            }));
        if (failed) {
            error = "a placed copy's template is not named in the file's \"prefabs\" list";
            return false;
        }
    }
    // The document is first changed here, after every child was written without error. With no
    // children left the key is removed instead of storing an empty array.
    if (children.empty()) object.erase("children");
    else object["children"] = std::move(children);
    component["objectCount"] = generator.objectCount;
    // The reference is a path from the scene root, built on the holder being a direct child of the
    // object: "Root/Child" with a holder named "Holder" gives "Root/Child/Holder".
    if (holder) component["parent"] = path + "/" + holder->gameObject().name;
    else component.erase("parent");
    return true;
}

}  // namespace

std::optional<std::filesystem::path> SceneFileInside(const std::filesystem::path& contentRoot,
                                                     const std::string& scene, std::string& error) {
    if (!engine::ProjectSettings::HasScene(scene)) {
        error = fmt::format("\"{}\" is not a scene of the catalogue (content/project.json)", scene);
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path root = std::filesystem::weakly_canonical(contentRoot, ec);
    // A trailing slash leaves an empty last component, which would match no component of the
    // file's path, and IsInside would then reject every scene.
    if (root.filename().empty()) root = root.parent_path();  // "content/" is "content"
    // Links and ".." are resolved before the comparison, so a name is judged by where it really
    // leads. The weak form also accepts a file that does not exist; reading it is left to the
    // caller.
    std::filesystem::path file = std::filesystem::weakly_canonical(contentRoot / "scenes" / (scene + ".json"), ec);
    if (ec || !IsInside(root, file) || file == root) {
        error = fmt::format("the scene file of \"{}\" would lie outside the content folder {}", scene, root.string());
        return std::nullopt;
    }
    return file;
}

ToolStatus RunSceneTool(const SceneToolOptions& o, const std::filesystem::path& contentRoot) {
    if (o.command != "generate" && o.command != "clear" && o.command != "combine") {
        engine::Log::Error(fmt::format("Unknown command \"{}\": generate, clear or combine", o.command));
        return ToolStatus::Refused;
    }
    engine::Resources::SetContentRoot(contentRoot.string());
    // Loading a scene may wake services that read or write the save: never
    // the player's own.
    engine::SaveStore::SetSaveDirectory(engine::SaveStore::kInMemory);
    // Comes after the content root is set and before SceneFileInside, which looks the scene up in
    // these settings.
    engine::ProjectSettings::Load();
    std::string error;
    std::optional<std::filesystem::path> file = SceneFileInside(contentRoot, o.scene, error);
    if (!file) {
        engine::Log::Error(error);
        return ToolStatus::Refused;
    }
    std::optional<SceneDocument> doc = SceneDocument::Read(*file, error);
    if (!doc) {
        engine::Log::Error(error);
        return ToolStatus::Refused;
    }
    // Both pointers refer into `doc`, so changes made through them are what Save writes later.
    // Checking the file before loading the world turns away an object that exists only through a
    // template instance.
    Json* object = doc->FindObject(o.object);
    Json* component = object ? SceneDocument::FindComponent(*object, kGeneratorType) : nullptr;
    if (!component) {
        engine::Log::Error(fmt::format("{}: no object \"{}\" with a {} written in the file itself (objects inside a "
                                       "template instance cannot be edited here)",
                                       file->string(), o.object, kGeneratorType));
        return ToolStatus::Refused;
    }

    engine::World world;
    // Edited, not played: nothing merges or starts as the game would.
    engine::Application::SetIsPlaying(false);
    // Seeded before the scene loads and before Generate, so random draws in either start from the
    // given state. Without a seed the generator state is left alone.
    if (o.seed) engine::Random::InitState(*o.seed);
    engine::Scene* scene = world.GetSystem<engine::SceneManager>().LoadSceneNow(o.scene);
    engine::GameObject* go = scene ? scene->Find(o.object) : nullptr;
    SceneObjectGenerator* generator = go ? go->GetComponent<SceneObjectGenerator>() : nullptr;
    // The document has the component but the loaded scene does not, so this counts as Failed
    // rather than Refused.
    if (!generator) {
        engine::Log::Error(fmt::format("{}: \"{}\" did not load with its {}", file->string(), o.object, kGeneratorType));
        return ToolStatus::Failed;
    }
    if (o.command == "generate") {
        generator->Generate();
        if (!generator->parent) {
            engine::Log::Error(fmt::format("{}: nothing was generated; the file is unchanged", file->string()));
            return ToolStatus::Refused;
        }
    } else if (o.command == "clear") {
        generator->Clear();
    } else {
        // The scene file holds no mesh data: the merge is asked of the game,
        // which makes it when the level starts, from the copies kept here.
        if (!generator->parent || generator->parent->childCount() == 0) {
            engine::Log::Error(fmt::format("{}: \"{}\" has nothing generated to combine", file->string(), o.object));
            return ToolStatus::Refused;
        }
        // Merged here first, so a level that could not merge them is refused now.
        generator->CombineMeshes();
        // A MeshFilter on the holder is taken as the sign that the merge worked.
        if (!generator->parent->gameObject().GetComponent<engine::MeshFilter>()) {
            engine::Log::Error(fmt::format("{}: \"{}\" could not be combined; the file is unchanged", file->string(),
                                           o.object));
            return ToolStatus::Refused;
        }
        (*component)["combineMeshesAtRuntime"] = true;
    }
    // Combine skips WriteBack because the live holder has just been merged, while the file must
    // keep the separate copies. Its one edit is the flag set above.
    if (o.command != "combine" && !WriteBack(*object, *component, *generator, o.object, error)) {
        engine::Log::Error(fmt::format("{}: {}; the file is unchanged", file->string(), error));
        return ToolStatus::Failed;
    }
    if (!doc->Save(*file, error)) {
        engine::Log::Error(error);
        return ToolStatus::Failed;
    }
    engine::Log::Info(fmt::format("{} \"{}\": {} places, written to {}", o.command, o.object, generator->objectCount,
                                  file->string()));
    return ToolStatus::Done;
}

}  // namespace tools
