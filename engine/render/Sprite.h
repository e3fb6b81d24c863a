#pragma once
#include "engine/scene/Asset.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture with a pivot, as the canvas and world sprites use
// it. `rect` is in texture pixels from the lower-left corner.
class Sprite : public Asset {
public:

    // `pivot` in 0..1 of the rect (0.5, 0.5 is the centre). A rect outside the
    // texture is clamped to it.
    static std::unique_ptr<Sprite> Create(Texture* texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // A sprite over the whole of a texture it owns (what a .png file loads as).
    static std::unique_ptr<Sprite> FromTexture(std::unique_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    Texture* texture() const { return _texture.get(); }
    const Rect& rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }  // normalised
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // The rect in uv space (0..1).
    Rect uvRect() const;
    // World size at pixelsPerUnit.
    Vector2 size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

private:
    Ref<Texture> _texture;
    std::unique_ptr<Texture> _ownedTexture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
};

}  // namespace engine
