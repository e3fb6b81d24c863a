#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnimator.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::Describe(TypeInfo<Text>& t) {
    t.Base<Graphic>()
        .Property<std::string>("text", &Text::text, &Text::SetText)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("enableWordWrapping", &Text::enableWordWrapping)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("sprites", &Text::sprites)
        .Requires<RectTransform>();
}

void Text::SetText(const std::string& text) { _text = text; }

void Text::SetFont(std::shared_ptr<Font> font) {
    if (!font) font = Font::Default();
    _font = std::move(font);
    _layoutKey = {};
}

const RichText& Text::parsed() {
    Key k;
    k.text = _text;
    k.rich = richText;
    if (!(k == _parsedKey)) {
        _parsed = ParseRichText(_text, richText);
        _parsedKey = k;
        _layoutKey = {};
    }
    return _parsed;
}

const TextLayoutResult& Text::layout() {
    const RichText& p = parsed();
    RectTransform* rt = rectTransform();
    Key k = _parsedKey;
    k.fontSize = fontSize;
    k.lineSpacing = lineSpacing;
    k.alignment = alignment;
    k.wrap = enableWordWrapping;
    k.rect = rt ? rt->rect() : Rect();
    k.spriteCount = sprites.size();
    if (!(k == _layoutKey)) {
        TextLayoutSettings s;
        s.fontSize = fontSize;
        s.alignment = alignment;
        s.wrap = enableWordWrapping;
        s.lineSpacing = lineSpacing;
        s.spriteAspect = [this](int index) {
            if (index < 0 || index >= static_cast<int>(sprites.size()) || !sprites[index]) return 1.0f;
            const Rect& r = sprites[index]->rect();
            return r.height > 0.0f ? r.width / r.height : 1.0f;
        };
        _layout = LayoutText(p, *_font, k.rect, s);
        _layoutKey = k;
    }
    return _layout;
}

float Text::PixelsPerUnit(bool worldSpace) const {
    // On an overlay the world is the screen: one world unit is one pixel.
    float worldPerUnit = glm::length(Vector3(transform().localToWorldMatrix()[0]));
    if (!(worldPerUnit > 0.0f) || !std::isfinite(worldPerUnit)) return 0.0f;
    if (!worldSpace) return worldPerUnit;
    // On a world-space canvas the camera decides: measure a piece of the
    // label's unit laid across the view at the label's centre. Without a
    // camera in front of it, the label's own units stand for pixels.
    Camera* camera = Camera::main();
    if (!camera) return 1.0f;
    RectTransform* rt = rectTransform();
    Vector2 c = rt ? rt->rect().center() : Vector2(0.0f);
    Vector3 centre = transform().TransformPoint({c.x, c.y, 0.0f});
    Vector3 a = camera->WorldToScreenPoint(centre);
    Vector3 b = camera->WorldToScreenPoint(centre + camera->transform().up() * worldPerUnit);
    if (!(a.z > 0.0f) || !(b.z > 0.0f)) return 1.0f;
    float pixels = glm::length(Vector2(b) - Vector2(a));
    return std::isfinite(pixels) ? pixels : 1.0f;
}

int Text::RasterSize() const {
    bool worldSpace = Canvas::KindOf(gameObject()) == RenderMode::WorldSpace;
    float pixels = fontSize * PixelsPerUnit(worldSpace);
    if (!(pixels > 0.0f) || !std::isfinite(pixels)) return 0;
    if (worldSpace) {
        // The on-screen size of a bubble moves with the camera and with every
        // pop-in tween: steps of 4 pixels keep the atlas from filling with
        // near-equal sizes, and at least 8 keeps small glyphs readable.
        int stepped = (static_cast<int>(std::ceil(pixels)) + 3) / 4 * 4;
        return std::clamp(stepped, 8, 256);
    }
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, 256);
}

void Text::Populate(UIDrawList& list, float alpha) {
    const TextLayoutResult& l = layout();
    if (l.quads.empty()) return;
    TextAnimator* animator = GetComponent<TextAnimator>();
    if (animator && !animator->isActiveAndEnabled()) animator = nullptr;

    // Rasterise at the size the glyphs have on screen so they stay sharp
    // under the canvas scale and the camera.
    int rasterSize = RasterSize();
    if (rasterSize <= 0) return;  // scaled to nothing
    float toLocal = fontSize / static_cast<float>(rasterSize);

    Color base = VertexColor(alpha);
    for (const GlyphQuad& q : l.quads) {
        TextEffectPose pose;
        if (animator) animator->PoseFor(q.element, pose);
        Color c = base;
        if (q.hasColor) c = {q.color.r * tint().r, q.color.g * tint().g, q.color.b * tint().b, q.color.a * base.a};
        if (pose.hasColor) c = {pose.color.r, pose.color.g, pose.color.b, c.a};
        c.a *= pose.alpha;

        Vector2 min, max;
        Vector2 uv0, uv1;
        if (q.spriteIndex >= 0) {
            Sprite* s = q.spriteIndex < static_cast<int>(sprites.size()) ? sprites[q.spriteIndex].get() : nullptr;
            if (!s) {
                if (!_warnedMissingSprite)
                    Log::Warning("Text '" + name() + "': no sprite " + std::to_string(q.spriteIndex) +
                                 " in the label's sprite set");
                _warnedMissingSprite = true;
                continue;
            }
            list.SetTexture(s->texture());
            Rect uv = s->uvRect();
            min = q.min;
            max = q.max;
            uv0 = {uv.xMin(), uv.yMin()};
            uv1 = {uv.xMax(), uv.yMax()};
            c = {tint().r, tint().g, tint().b, base.a * pose.alpha};
        } else {
            AtlasGlyph g = _font->Rasterize(q.codepoint, rasterSize);
            if (g.empty) continue;
            list.SetTexture(_font->atlasTexture(), _font.get());
            // The quad is the glyph's own ink box at the label's size, whatever
            // the raster size; it takes the part of the bitmap (whole pixels,
            // so a little larger) that covers that box.
            Vector2 bitmapMin = q.pen + g.min * toLocal, bitmapMax = q.pen + g.max * toLocal;
            Vector2 span = bitmapMax - bitmapMin;
            if (!(span.x > 0.0f) || !(span.y > 0.0f)) continue;
            min = q.min;
            max = q.max;
            Vector2 uvMin{g.uv.x, g.uv.y}, uvSize{g.uv.z - g.uv.x, g.uv.w - g.uv.y};
            uv0 = uvMin + (min - bitmapMin) / span * uvSize;
            uv1 = uvMin + (max - bitmapMin) / span * uvSize;
        }
        Vector3 corners[4];
        for (int i = 0; i < 4; ++i) {
            Vector2 p = PoseCorner(pose, min, max, i);
            corners[i] = World(p);
        }
        // PoseCorner counts bottom-left, bottom-right, top-right, top-left.
        const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
        list.AddQuad(corners, uvs, c);
    }
}

}  // namespace engine

ENGINE_COMPONENT(engine::Text)
