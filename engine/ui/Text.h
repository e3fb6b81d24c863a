#pragma once
#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A text label: DejaVu Sans at a size, aligned and wrapped in its rect, with
// rich text (<color=#RRGGBB>, <sprite=N> drawn from the label's own sprite
// set, and effect tags that a TextAnimator on the same object animates).
class Text : public Graphic {
public:
    static void Describe(TypeInfo<Text>& t);

    const std::string& text() const { return _text; }
    void SetText(const std::string& text);
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool enableWordWrapping = true;
    bool richText = true;
    float lineSpacing = 0.0f;
    // Sprites for <sprite=N>, by index.
    std::vector<Ref<Sprite>> sprites;

    // The parsed text and its layout in the rect, brought up to date first.
    const RichText& parsed();
    const TextLayoutResult& layout();
    // The text as shown, without markup.
    std::string GetParsedText() { return parsed().PlainText(); }
    float preferredWidth() { return layout().preferredSize.x; }
    float preferredHeight() { return layout().preferredSize.y; }

    const std::shared_ptr<Font>& font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);

    void Populate(UIDrawList& list, float alpha) override;
    // The whole pixel size glyphs are rasterised at now: the size the label
    // has on screen (0 when it is scaled to nothing).
    int RasterSize() const;

private:
    // Screen pixels that one unit of the label's own space covers.
    float PixelsPerUnit(bool worldSpace) const;

    std::string _text;
    std::shared_ptr<Font> _font = Font::Default();
    // What the cached layout was made from.
    struct Key {
        std::string text;
        float fontSize = -1, lineSpacing = 0;
        TextAlignment alignment{};
        bool wrap = true, rich = true;
        Rect rect;
        size_t spriteCount = 0;
        bool operator==(const Key&) const = default;
    };
    Key _parsedKey, _layoutKey;
    RichText _parsed;
    TextLayoutResult _layout;
    bool _warnedMissingSprite = false;
};

}  // namespace engine
