#pragma once
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/core/Rect.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRenderer.h"

#include <functional>
#include <vector>

namespace engine {

class Behaviour;
class Canvas;
class CanvasScaler;
class GameObject;
class Graphic;

// The primary pointer as the canvases see it in one frame.
struct PointerSample {
    bool down = false;   // went down this frame
    bool held = false;   // is down now (true on the frame it went down)
    bool up = false;     // went up this frame
    Vector2 position{0.0f};
};

// Runs the canvases: keeps screen-space canvases over the screen and their
// scalers applied, routes the pointer to the topmost element that takes it,
// and builds the frame's draw list (drawn over the cameras when a display is
// up).
class CanvasSystem : public WorldSystem {
public:
    // After input (which samples at priority 0), before game code reads it.
    int priority() const override { return 50; }

    void OnFrameStart() override;
    void OnRender() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(CanvasScaler& scaler);
    void Unregister(CanvasScaler& scaler);

    // Where the pointer comes from: engine::Input's primary pointer unless
    // replaced; an empty function means the pointer is never down.
    using PointerSource = std::function<PointerSample()>;
    static void SetPointerSource(PointerSource source);

    // The element the pointer would hit at a screen point (null for none):
    // the last drawn graphic that is a raycast target, under every mask, not
    // in a group that lets input through, with a non-degenerate rect.
    GameObject* Raycast(Vector2 screenPoint);

    // A part of the interface that is sorted as a whole: a root canvas, or a
    // nested canvas that overrides the sorting.
    struct SortedCanvas {
        Canvas* canvas = nullptr;
        bool worldSpace = false;  // the root's kind
    };
    // The visible parts in drawing order (lowest sort order first).
    std::vector<SortedCanvas> CanvasesInOrder();
    // Graphics of one part in drawing order, without the nested canvases
    // inside it that sort themselves.
    void CollectGraphics(Canvas& canvas, std::vector<Graphic*>& out);

    // Fills `list` with what every enabled canvas shows now.
    void BuildDrawList(UIDrawList& list);
    const UIDrawList& lastDrawList() const { return _drawList; }
    // What draws the list over the cameras' frame (its counts are the canvas's
    // share of a frame).
    const UIRenderer& renderer() const { return _renderer; }

    // The control that holds the pointer now (empty when none).
    Behaviour* pressed() const;
    // The pointer this frame, as routed.
    const PointerSample& pointer() const { return _pointer; }
    // How far (pixels) a press must travel before a drag takes over.
    float dragThreshold = 10.0f;

private:
    void RefreshCanvases();
    void Route(const PointerSample& p);
    static PointerHandler* HandlerOf(Behaviour* b);
    Behaviour* FindHandler(GameObject* from, bool drag);

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<CanvasScaler>> _scalers;
    PointerSample _pointer;
    Ref<Behaviour> _press;
    Ref<Behaviour> _drag;
    bool _dragging = false;
    bool _pressCancelled = false;
    Vector2 _pressPosition{0.0f};
    Vector2 _lastPosition{0.0f};
    UIDrawList _drawList;
    UIRenderer _renderer;
};

}  // namespace engine
