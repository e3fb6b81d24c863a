#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/Rect.h"

#include <functional>
#include <string>
#include <vector>

struct ImGuiContext;

namespace engine {

class Behaviour;
class Display;

// How immediate-mode controls look; 0 keeps the default font size.
struct GUIStyle {
    int fontSize = 0;
};

// Immediate-mode controls for the debug tools, valid only inside a drawer
// registered with the DebugOverlay. Rects are in screen pixels from the
// top-left corner, y down, the way such tools place their bars.
class GUI {
public:
    // Tints the background of boxes and fields drawn after it in this pass
    // (reset to white before every pass). Fully transparent hides them.
    static Color backgroundColor();
    static void SetBackgroundColor(const Color& color);

    static void Box(const Rect& rect, const std::string& text = "", const GUIStyle& style = {});
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style = {});
    // A one-line text field; returns the text after this frame's typing. The
    // first field shown after none were takes the keyboard.
    static std::string TextField(const Rect& rect, const std::string& text, const GUIStyle& style = {});
};

// The debug overlay over Dear ImGui: once a frame, after the canvases, runs
// the drawers of enabled behaviours, feeding ImGui the pointer and the keys
// from engine::Input, and draws the result over the frame when a display is
// up (headless it still runs, so typing works in tests).
class DebugOverlay : public WorldSystem {
public:
    DebugOverlay();
    ~DebugOverlay() override;
    int priority() const override { return 60; }
    void OnRender() override;

    // Runs `draw` every frame while `owner` is active and enabled. A second
    // registration of the same owner replaces the first.
    void Add(Behaviour& owner, std::function<void()> draw);
    void Remove(Behaviour& owner);
    int drawerCount() const { return static_cast<int>(_drawers.size()); }

    // What the last pass drew (controls, in order), for tests and tools.
    const std::vector<std::string>& lastControls() const { return _controls; }

private:
    friend class GUI;
    struct Drawer {
        Ref<Behaviour> owner;
        std::function<void()> draw;
    };
    void FeedInput();
    void Draw();
    // Frees ImGui's GL objects while their context lives (see Display::OnClose).
    void ShutDownRenderer();

    ImGuiContext* _context = nullptr;
    std::vector<Drawer> _drawers;
    std::vector<std::string> _controls;
    Color _background = Color::White();
    int _fieldIndex = 0;
    bool _hadField = false;
    bool _focusNext = false;
    bool _rendererReady = false;
    Display* _rendererDisplay = nullptr;  // the display the renderer was made on, while it lives
    int _closeId = 0;
    bool _rendererFailed = false;
};

}  // namespace engine
