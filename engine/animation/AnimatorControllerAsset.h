#pragma once
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Asset.h"

namespace engine {

// A controller file of content/ (".controller", JSON inside), loaded once
// through Resources and shared by every animator that names it.
class AnimatorControllerAsset : public Asset {
public:
    std::shared_ptr<const AnimatorController> controller;

    // Makes an asset from JSON text directly (tests, generated content).
    static std::unique_ptr<AnimatorControllerAsset> FromText(const std::string& text, const std::string& source);
};

}  // namespace engine
