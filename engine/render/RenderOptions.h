#pragma once

namespace engine {

// The work the renderer saves on a frame. Everything on is how the game
// draws; AsBefore() draws the same frame the long way (every primitive at
// full detail, every part its own draw call, plain canvas images on a
// texture of their own, every material sampling a texture), for the render
// benchmark to measure beside it and for a suspected drawing fault to be
// ruled in or out.
struct RenderOptions {
    // Small built-in shapes with fewer segments and rings (a filter's own
    // detail always holds).
    bool primitiveDetail = true;
    // Static parts drawn from the meshes combined at load.
    bool staticBatches = true;
    // Plain canvas images drawn from the glyph atlas's white texel, in the
    // same draw as the text around them, and nothing sent for canvas
    // triangles that are wholly transparent (a faded-out curtain covers the
    // screen twice over).
    bool canvasBatching = true;
    // Materials without textures drawn by their shader's variant that reads
    // no texture (the same colours, a cheaper fragment).
    bool untexturedShaders = true;

    static RenderOptions AsBefore() { return {false, false, false, false}; }
};

}  // namespace engine
