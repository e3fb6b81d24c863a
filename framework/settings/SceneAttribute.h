#pragma once
#include <string>

namespace Brackwell::Utilities::Attributes {

// Marks a string field that holds a scene name. An editor offers the scenes
// of the catalogue for such a field; we have no editor, so the owner checks
// the name when its data loads instead. The check only warns: a wrong name is
// refused later, where the scene would be loaded, and nothing is lost.
class SceneAttribute {
public:
    SceneAttribute() = delete;

    // True when `sceneName` is empty (unset) or in the catalogue; else warns
    // naming the owner (an asset path or component) and the field.
    static bool Check(const std::string& owner, const std::string& field, const std::string& sceneName);
};

}  // namespace Brackwell::Utilities::Attributes
