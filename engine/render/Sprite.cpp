/*
 * Builds sprites over part or all of a texture and converts their pixel rectangle to uv. For a 64
 * pixel wide texture, a rect from x 48 to 80 is clamped to 48..64, which uvRect turns into x 0.75
 * and width 0.25.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_unique<Sprite>();
    s->_texture = texture;
    float tw = texture ? static_cast<float>(texture->width()) : 0.0f;
    float th = texture ? static_cast<float>(texture->height()) : 0.0f;
    float x0 = std::clamp(rect.xMin(), 0.0f, tw), x1 = std::clamp(rect.xMax(), 0.0f, tw);
    float y0 = std::clamp(rect.yMin(), 0.0f, th), y1 = std::clamp(rect.yMax(), 0.0f, th);
    s->_rect = Rect::MinMax(x0, y0, x1, y1);
    s->_pivot = pivot;
    // Zero or negative values fall back to 100, because size() divides by this.
    s->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    if (texture) s->name = texture->name;
    return s;
}

std::unique_ptr<Sprite> Sprite::FromTexture(std::unique_ptr<Texture> texture, float pixelsPerUnit) {
    Texture* t = texture.get();
    auto s = Create(t, {0, 0, t ? float(t->width()) : 0.0f, t ? float(t->height()) : 0.0f}, {0.5f, 0.5f}, pixelsPerUnit);
    // The sprite refers to the texture through _texture in both factories; holding it here as well
    // ties its lifetime to the sprite.
    s->_ownedTexture = std::move(texture);
    return s;
}

Rect Sprite::uvRect() const {
    Texture* t = _texture.get();
    // Without usable dimensions the division below is impossible, so the full uv range is
    // returned.
    if (!t || t->width() == 0 || t->height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

}  // namespace engine
