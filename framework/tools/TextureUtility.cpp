/*
 * Wraps a texture in a new sprite that the caller owns.
 */
#include "framework/tools/TextureUtility.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Brackwell::Utilities::Visuals {

std::unique_ptr<engine::Sprite> TextureUtility::ToSprite(engine::Texture* texture2D) {
    if (!texture2D) return nullptr;
    engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture2D->width()), static_cast<float>(texture2D->height())};
    // At 0.01 pixels per unit one pixel covers 100 world units, so a 64-pixel side spans 6400.
    return engine::Sprite::Create(texture2D, whole, {0.0f, 0.0f}, 0.01f);
}

}  // namespace Brackwell::Utilities::Visuals
