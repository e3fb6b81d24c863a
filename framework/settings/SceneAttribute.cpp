/*
 * Looks a scene name up in the project's catalogue and logs a warning when it is absent; what a
 * false result means is left to the caller.
 */
#include "framework/settings/SceneAttribute.h"

#include "engine/core/Log.h"
#include "engine/scene/ProjectSettings.h"

#include <fmt/format.h>

namespace Brackwell::Utilities::Attributes {

bool SceneAttribute::Check(const std::string& owner, const std::string& field, const std::string& sceneName) {
    // Empty is tested first, so an unset field needs no lookup.
    if (sceneName.empty() || engine::ProjectSettings::HasScene(sceneName)) return true;
    engine::Log::Warning(fmt::format("{}: {} names the scene \"{}\", which is not in the scene catalogue "
                                     "(content/project.json)",
                                     owner, field, sceneName));
    return false;
}

}  // namespace Brackwell::Utilities::Attributes
