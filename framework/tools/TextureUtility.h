#pragma once
#include <memory>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace Brackwell::Utilities::Visuals {

class TextureUtility {
public:
    TextureUtility() = delete;

    // A sprite over the whole texture, pivot at its lower-left corner, 0.01
    // pixels per world unit. The texture must outlive the sprite; none for
    // no texture.
    static std::unique_ptr<engine::Sprite> ToSprite(engine::Texture* texture2D);
};

}  // namespace Brackwell::Utilities::Visuals
