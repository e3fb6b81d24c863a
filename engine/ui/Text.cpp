#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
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

void Text::Populate(UIDrawList& list, float alpha) {
    const TextLayoutResult& l = layout();
    if (l.quads.empty()) return;
    TextAnimator* animator = GetComponent<TextAnimator>();
    if (animator && !animator->isActiveAndEnabled()) animator = nullptr;

    // Rasterise at the size the glyphs have on screen so they stay sharp
    // under the canvas scale.
    Vector3 axis = Vector3(transform().localToWorldMatrix()[0]);
    float pixelScale = glm::length(axis);
    if (!(pixelScale > 0.0f) || !std::isfinite(pixelScale)) return;  // scaled to nothing
    int rasterSize = std::clamp(static_cast<int>(std::lround(fontSize * pixelScale)), 1, 256);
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
            min = q.pen + g.min * toLocal;
            max = q.pen + g.max * toLocal;
            uv0 = {g.uv.x, g.uv.y};
            uv1 = {g.uv.z, g.uv.w};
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
