#pragma once
#include "engine/ui/UIDrawList.h"

namespace engine {

class SpriteBatch;

// Draws the screen-space part of a canvas draw list through the renderer's
// sprite batch, over whatever the cameras drew. Does nothing without a display.
class UIRenderer {
public:
    static void Draw(const UIDrawList& list);
    // Into a batch that has begun in screen space (the caller owns Begin/End).
    static void Draw(const UIDrawList& list, SpriteBatch& batch, bool worldSpace);
};

}  // namespace engine
