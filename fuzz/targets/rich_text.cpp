// Label text with colour, sprite, line break and effect tags.
#include "engine/ui/RichText.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(rich_text) {
    engine::RichText t = engine::ParseRichText(fuzz::Text(data, size));
    t.PlainText();
    for (const auto& span : t.effects)
        if (span.start < 0 || span.end < span.start || span.end > static_cast<int>(t.elements.size())) __builtin_trap();
    return 0;
}
