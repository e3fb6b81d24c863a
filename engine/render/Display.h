#pragma once
#include "engine/core/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class GraphicsDevice;

enum class DisplayMode {
    Null,       // nothing is drawn; meshes, materials and cameras still work on the CPU
    Offscreen,  // a GL context without a window (EGL surfaceless, else SDL's offscreen driver)
    Window,     // an SDL window, resizable, the frame letterboxed to the game's aspect
};

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Null;
    int width = 720;    // the game's frame; a phone held upright by default
    int height = 1280;
    std::string title = "CargoShop";
    bool vsync = true;
};

// Maps a point of the window (SDL's coordinates, origin top-left) to the
// game's screen (pixels of the frame, origin bottom-left, y up).
struct PointerMapping {
    float windowWidth = 0, windowHeight = 0;   // SDL window size in window coordinates
    Rect frameInWindow;                        // the letterboxed frame, window coordinates, origin top-left
    float frameWidth = 0, frameHeight = 0;     // frame size in pixels
    Vector2 Map(float windowX, float windowY) const;
};

// Owns the GL context and the frame every camera draws into. The frame is an
// off-screen framebuffer of the game's size in every mode, so a window and a
// headless run produce the same pixels; the window only shows it letterboxed.
class Display {
public:
    // Falls back Window -> Offscreen -> Null with a warning when a mode is
    // not available on this machine.
    static std::unique_ptr<Display> Create(const DisplayOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The display that draws now (the last one created and alive), or null.
    static Display* Find();

    DisplayMode mode() const { return _mode; }
    bool hasGraphics() const { return _mode != DisplayMode::Null; }
    int width() const { return _width; }    // the frame, in pixels
    int height() const { return _height; }
    GraphicsDevice* device() const { return _device.get(); }
    SDL_Window* window() const { return _window; }

    // Binds the frame as the render target (all cameras draw into it).
    void BeginFrame();
    // Shows the frame in the window (letterboxed) and swaps; nothing off-screen.
    void EndFrame();
    // The window changed size: the frame follows the letterboxed area at the
    // game's aspect. Returns true when the frame size changed.
    bool HandleResize();
    PointerMapping pointerMapping() const;

    // The frame's pixels, RGBA, rows from the top. Empty without graphics.
    std::vector<uint8_t> ReadPixels() const;
    // Writes the frame as PNG; false with a logged error on failure.
    bool SaveScreenshot(const std::string& path) const;

    // Runs `callback` when this display closes, while its GL context is still
    // current, so that whoever made GL objects on it can free them whether the
    // display or they go first. Returns an id for CancelOnClose.
    int OnClose(std::function<void()> callback);
    void CancelOnClose(int id);

private:
    Display() = default;
    bool InitEgl();
    bool InitSdl(bool offscreenDriver, const DisplayOptions& options);
    bool InitDevice();
    void ResizeFrame(int width, int height);
    Rect Letterbox(int drawableWidth, int drawableHeight) const;

    DisplayMode _mode = DisplayMode::Null;
    int _width = 0, _height = 0;
    float _aspect = 720.0f / 1280.0f;
    SDL_Window* _window = nullptr;
    void* _sdlContext = nullptr;
    void* _eglDisplay = nullptr;
    void* _eglContext = nullptr;
    bool _ownsSdlVideo = false;
    unsigned _fbo = 0, _colorRb = 0, _depthRb = 0;
    std::unique_ptr<GraphicsDevice> _device;
    std::vector<std::pair<int, std::function<void()>>> _onClose;
    int _nextCloseId = 0;
};

}  // namespace engine
