/*
 * Opens a GL context, keeps the framebuffer that holds the game's frame, and shows that frame in a
 * window or reads it back. Create tries the modes in turn, and InitDevice then starts the device
 * and builds the frame through ResizeFrame. A frame runs from BeginFrame through the cameras'
 * drawing to EndFrame. Startup, resizing, presenting and pointer mapping all take their rectangle
 * from Letterbox, so the picture and the pointer agree on where the frame lies.
 */
#include "engine/render/GL.h"
#include "engine/render/Display.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// Not an owner: Create sets it, and the destructor clears it only if it still points at the
// display being destroyed.
Display* g_current = nullptr;
const char* ModeName(DisplayMode m) {
    switch (m) {
        case DisplayMode::Null: return "null";
        case DisplayMode::Offscreen: return "off-screen";
        case DisplayMode::Window: return "window";
    }
    return "?";
}
}  // namespace

Vector2 PointerMapping::Map(float wx, float wy) const {
    // With no frame area to scale by, only the y axis is flipped.
    if (frameInWindow.width <= 0 || frameInWindow.height <= 0) return {wx, frameHeight - wy};
    // Take a 720x1280 frame shown at (0, 50) as 360x640. Window point (180, 210) becomes x = 360
    // and 320 from the top, so y = 960. Points on the bars are not clamped and map outside the
    // frame.
    float sx = (wx - frameInWindow.x) * frameWidth / frameInWindow.width;
    float sy = (wy - frameInWindow.y) * frameHeight / frameInWindow.height;
    return {sx, frameHeight - sy};
}

std::unique_ptr<Display> Display::Create(const DisplayOptions& options) {
    std::unique_ptr<Display> d(new Display());
    d->_width = std::max(1, options.width);
    d->_height = std::max(1, options.height);
    // The aspect is fixed by the requested size; later window sizes change the frame's pixels but
    // not its shape.
    d->_aspect = static_cast<float>(d->_width) / static_cast<float>(d->_height);
    DisplayMode wanted = options.mode;
    bool ok = false;
    if (wanted == DisplayMode::Window) {
        ok = d->InitSdl(false, options);
        if (ok) d->_mode = DisplayMode::Window;
        else Log::Warning("Display: no window could be opened; drawing off-screen instead");
    }
    // Reached for a requested off-screen display and for a window that failed. EGL is tried first,
    // and SDL's hidden window only if that fails.
    if (!ok && wanted != DisplayMode::Null) {
        ok = d->InitEgl() || d->InitSdl(true, options);
        if (ok) d->_mode = DisplayMode::Offscreen;
        else Log::Warning("Display: no off-screen GL context either; nothing will be drawn");
    }
    if (ok && !d->InitDevice()) {
        Log::Error("Display: the GL device failed to start; nothing will be drawn");
        ok = false;
    }
    if (!ok) {
        // Without a device every drawing call returns early. A context that was already made stays
        // in its member until the destructor frees it.
        d->_device.reset();
        d->_mode = DisplayMode::Null;
    }
    if (d->_mode != DisplayMode::Null) {
        Log::Info(std::string("Display: ") + ModeName(d->_mode) + " " + std::to_string(d->_width) + "x" +
                  std::to_string(d->_height) + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
    g_current = d.get();
    return d;
}

Display::~Display() {
    // Taken out first: a callback may cancel others.
    auto onClose = std::move(_onClose);
    for (auto& [id, callback] : onClose) callback();
    if (_device) {
        if (_fbo) glDeleteFramebuffers(1, &_fbo);
        if (_colorRb) glDeleteRenderbuffers(1, &_colorRb);
        if (_depthRb) glDeleteRenderbuffers(1, &_depthRb);
        // Reset by hand because members are destroyed after this body ends, when the GL context
        // would already be gone.
        _device.reset();
    }
    if (_eglContext) {
        auto dpy = static_cast<EGLDisplay>(_eglDisplay);
        // Released first, because EGL puts off destroying a context for as long as it is current.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(dpy, static_cast<EGLContext>(_eglContext));
        // The display stays initialised: EGL hands out the same one again.
    }
    if (_sdlContext) SDL_GL_DeleteContext(_sdlContext);
    if (_window) SDL_DestroyWindow(_window);
    // Video that was already running when this display started is left to whoever started it.
    if (_ownsSdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (g_current == this) g_current = nullptr;
}

Display* Display::Find() { return g_current; }

bool Display::InitEgl() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return false;
    // Plain eglGetPlatformDisplay aborts through epoxy; the EXT entry point works.
    EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return false;
    // EGL starts out bound to OpenGL ES, so desktop GL has to be chosen before the context is
    // created.
    if (!eglBindAPI(EGL_OPENGL_API)) return false;
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no config is not a failure yet: null is passed on and eglCreateContext decides.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count == 0) config = nullptr;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) return false;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        eglDestroyContext(dpy, ctx);
        return false;
    }
    // Stored only once everything has worked, so after a failure the destructor has no EGL context
    // to free and Create can go on to SDL.
    _eglDisplay = dpy;
    _eglContext = ctx;
    return true;
}

bool Display::InitSdl(bool offscreenDriver, const DisplayOptions& options) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL picks its driver during initialisation, so the hint has to come first.
        if (offscreenDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        _ownsSdlVideo = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= offscreenDriver ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    int w = options.width, h = options.height;
    if (!offscreenDriver) {
        // Fit the portrait frame on the desktop, keeping its aspect.
        SDL_Rect usable;
        // Keeps 60 units of the usable height free. With 780 usable, a 720x1280 frame is scaled by
        // 720 / 1280 = 0.5625 to a 405x720 window.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h - 60) {
            float s = static_cast<float>(usable.h - 60) / static_cast<float>(h);
            w = std::max(1, static_cast<int>(static_cast<float>(w) * s));
            h = std::max(1, static_cast<int>(static_cast<float>(h) * s));
        }
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_window) return false;
    _sdlContext = SDL_GL_CreateContext(_window);
    if (!_sdlContext) {
        // Clearing the member keeps the destructor from destroying the window twice and lets
        // Create try again.
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(_window, _sdlContext);
    if (!offscreenDriver) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (offscreenDriver) {
        // The hidden window is only there for the context.
        return true;
    }
    int dw = 0, dh = 0;
    // On high-density screens the drawable has more pixels than the window has units. The frame
    // takes its size from those pixels, not from the options.
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    Rect box = Letterbox(dw, dh);
    _width = std::max(1, static_cast<int>(box.width));
    _height = std::max(1, static_cast<int>(box.height));
    return true;
}

bool Display::InitDevice() {
    // epoxy reports the version as ten times the major number plus the minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        Log::Error("Display: OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version()));
        return false;
    }
    _device = std::make_unique<GraphicsDevice>();
    if (!_device->Init()) return false;
    ResizeFrame(_width, _height);
    // ResizeFrame reports failure only by leaving _fbo at 0.
    return _fbo != 0;
}

// The GL names are made once and reused, while the storage is allocated anew, so the old picture
// is lost. Needs a current context and leaves _fbo bound.
void Display::ResizeFrame(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    if (!_fbo) glGenFramebuffers(1, &_fbo);
    if (!_colorRb) glGenRenderbuffers(1, &_colorRb);
    if (!_depthRb) glGenRenderbuffers(1, &_depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Display: the frame buffer is incomplete");
        glDeleteFramebuffers(1, &_fbo);
        // Zero marks the frame as missing, and the next ResizeFrame will generate a new name.
        _fbo = 0;
    }
}

// Largest centred rectangle of the game's aspect, in drawable pixels. At aspect 0.5625 a 1000x800
// drawable is too low for the full width, so the frame becomes 450x800 at x = 275. An empty
// drawable gives 1x1, which keeps later sizes above zero.
Rect Display::Letterbox(int dw, int dh) const {
    float w = static_cast<float>(dw), h = static_cast<float>(dh);
    if (w <= 0 || h <= 0) return {0, 0, 1, 1};
    float fw = w, fh = w / _aspect;
    if (fh > h) {
        fh = h;
        fw = h * _aspect;
    }
    return {std::floor((w - fw) * 0.5f), std::floor((h - fh) * 0.5f), std::floor(fw), std::floor(fh)};
}

bool Display::HandleResize() {
    if (_mode != DisplayMode::Window || !_window) return false;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    Rect box = Letterbox(dw, dh);
    int w = std::max(1, static_cast<int>(box.width)), h = std::max(1, static_cast<int>(box.height));
    // A window can change size without changing the frame, as when widening it only widens the
    // side bars.
    if (w == _width && h == _height) return false;
    ResizeFrame(w, h);
    return true;
}

PointerMapping Display::pointerMapping() const {
    PointerMapping m;
    m.frameWidth = static_cast<float>(_width);
    m.frameHeight = static_cast<float>(_height);
    if (_mode == DisplayMode::Window && _window) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        SDL_GL_GetDrawableSize(_window, &dw, &dh);
        Rect box = Letterbox(dw, dh);  // drawable pixels, from the bottom
        // Turns drawable pixels into window units: 0.5 where the drawable is twice the window's
        // size.
        float sx = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.0f;
        float sy = dh > 0 ? static_cast<float>(wh) / static_cast<float>(dh) : 1.0f;
        // Letterbox measures from the bottom and window coordinates from the top, so the gap above
        // the frame is needed here.
        float topY = static_cast<float>(dh) - box.yMax();  // symmetric bars, but be exact
        m.windowWidth = static_cast<float>(ww);
        m.windowHeight = static_cast<float>(wh);
        m.frameInWindow = {box.x * sx, topY * sy, box.width * sx, box.height * sy};
    } else {
        // Without a window the mapping is one to one, and Map only flips y.
        m.windowWidth = m.frameWidth;
        m.windowHeight = m.frameHeight;
        m.frameInWindow = {0, 0, m.frameWidth, m.frameHeight};
    }
    return m;
}

void Display::BeginFrame() {
    if (!_device) return;
    // Made current again each frame, since another display or library may have switched contexts
    // in between.
    if (_sdlContext) SDL_GL_MakeCurrent(_window, _sdlContext);
    if (_eglContext)
        eglMakeCurrent(static_cast<EGLDisplay>(_eglDisplay), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       static_cast<EGLContext>(_eglContext));
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _width, _height);
}

void Display::EndFrame() {
    if (!_device) return;
    if (_mode == DisplayMode::Window) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(_window, &dw, &dh);
        Rect box = Letterbox(dw, dh);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, dw, dh);
        // A scissor rectangle left on by the drawing would limit both the clear and the blit,
        // leaving old pixels in the bars.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        // Sizes normally match. If the window has changed before HandleResize ran, the blit
        // stretches the old frame to the new area.
        glBlitFramebuffer(0, 0, _width, _height, static_cast<GLint>(box.x), static_cast<GLint>(box.y),
                          static_cast<GLint>(box.xMax()), static_cast<GLint>(box.yMax()), GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        SDL_GL_SwapWindow(_window);
        // Rebound so that GL calls after the swap reach the frame and not the window.
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    } else {
        // There is no swap here to push the commands out, so they are flushed explicitly.
        glFlush();
    }
}

std::vector<uint8_t> Display::ReadPixels() const {
    std::vector<uint8_t> px;
    if (!_device || !_fbo) return px;
    px.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    // Rows must follow each other without padding, because the flip below steps by exactly width *
    // 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL gives rows from the bottom; images and callers want them from the top.
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with an odd height the middle row stays where it is.
    for (int y = 0; y < _height / 2; ++y) {
        uint8_t* a = px.data() + static_cast<size_t>(y) * row;
        uint8_t* b = px.data() + static_cast<size_t>(_height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The frame is opaque whatever the blending left in its alpha.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

bool Display::SaveScreenshot(const std::string& path) const {
    if (!_device) {
        Log::Error("Display: no screenshot without graphics ('" + path + "' not written)");
        return false;
    }
    std::vector<uint8_t> px = ReadPixels();
    if (!stbi_write_png(path.c_str(), _width, _height, 4, px.data(), _width * 4)) {
        Log::Error("Display: could not write the screenshot '" + path + "'");
        return false;
    }
    return true;
}

int Display::OnClose(std::function<void()> callback) {
    // Ids start at 1 and are not reused, so 0 can stand for no registration.
    _onClose.emplace_back(++_nextCloseId, std::move(callback));
    return _nextCloseId;
}

// An unknown id does nothing. During closing the destructor has already moved the list out, so a
// call from a callback leaves its loop undisturbed.
void Display::CancelOnClose(int id) {
    std::erase_if(_onClose, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
