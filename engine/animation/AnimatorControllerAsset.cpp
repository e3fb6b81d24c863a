/*
 * Turns JSON text into an AnimatorControllerAsset: static initialisation registers the
 * ".controller" loader with Resources, and that loader passes a file's text through FromText to
 * AnimatorController::Parse.
 */
#include "engine/animation/AnimatorControllerAsset.h"

#include <fstream>
#include <sstream>

#include "engine/scene/Resources.h"

namespace engine {

std::unique_ptr<AnimatorControllerAsset> AnimatorControllerAsset::FromText(const std::string& text,
                                                                           const std::string& source) {
    auto parsed = AnimatorController::Parse(text, source);
    if (!parsed) return nullptr;
    auto asset = std::make_unique<AnimatorControllerAsset>();
    asset->controller = std::move(parsed);
    return asset;
}

namespace {

std::unique_ptr<Asset> LoadController(const std::string& file, const std::string& contentPath) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened and text that Parse rejects both end as null, so the caller
    // can't tell them apart.
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    return AnimatorControllerAsset::FromText(text.str(), contentPath);
}

const bool kRegistered = [] {
    Resources::RegisterLoader(".controller", LoadController);
    return true;
}();

}  // namespace

}  // namespace engine
