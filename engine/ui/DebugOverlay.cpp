/*
 * Runs the registered draw callbacks once per pass inside a single undecorated ImGui window that
 * covers the screen, then passes the draw data to ImGui's OpenGL 3 backend. OnRender publishes the
 * overlay through g_active while the callbacks run, and the static GUI functions reach its colour,
 * field counter and control log that way; outside a pass they draw nothing. The overlay has its
 * own ImGui context, which must be current around ImGui calls, so methods swap it in and put the
 * previous one back. The GL renderer starts at the first draw that finds a display with graphics,
 * and ends when that display closes or the overlay is destroyed.
 */
#include "engine/ui/DebugOverlay.h"

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

DebugOverlay* g_active = nullptr;  // the overlay whose pass is running

// DejaVu Sans at 20 pixels, as the labels use; ImGui's own 13-pixel font when
// the system font is missing.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Place divides by this to get a font scale, so it must equal the pixel size of the font that was
// loaded.
float g_fontPixels = 13.0f;

ImVec4 ToImGui(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Keys a text field needs, mapped onto ImGui's key table.
struct KeyLink {
    ImGuiKey_ imgui;
    KeyCode key;
};
// An entry's position plus one serves as its key number in both KeyMap and KeysDown, so Backspace,
// at position 0, is key 1 in each.
constexpr KeyLink kKeys[] = {
    {ImGuiKey_Backspace, KeyCode::Backspace}, {ImGuiKey_Delete, KeyCode::Delete},
    {ImGuiKey_Enter, KeyCode::Return},        {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_LeftArrow, KeyCode::LeftArrow}, {ImGuiKey_RightArrow, KeyCode::RightArrow},
    {ImGuiKey_Tab, KeyCode::Tab},
};

}  // namespace

DebugOverlay::DebugOverlay() {
    // With no earlier context the new one stays current; otherwise the earlier one is put back at
    // the end.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    for (size_t i = 0; i < std::size(kKeys); ++i) io.KeyMap[kKeys[i].imgui] = static_cast<int>(i + 1);
    // The file is probed first because ImGui may assert, rather than just return null, on a font
    // file it can't open.
    if (std::FILE* f = std::fopen(kFontPath, "rb")) {
        std::fclose(f);
        if (io.Fonts->AddFontFromFileTTF(kFontPath, 20.0f)) g_fontPixels = 20.0f;
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the font atlas (needed even headless)
    ImGui::SetCurrentContext(previous ? previous : _context);
}

DebugOverlay::~DebugOverlay() {
    if (!_context) return;
    // A display that closed first has already shut the renderer down.
    if (_rendererReady) {
        // Cancel before shutting down: ShutDownRenderer clears _rendererDisplay, and the close
        // callback captures this overlay, which is about to go.
        _rendererDisplay->CancelOnClose(_closeId);
        ShutDownRenderer();
    }
    ImGui::SetCurrentContext(_context);
    ImGui::DestroyContext(_context);
    if (g_active == this) g_active = nullptr;
}

void DebugOverlay::Add(Behaviour& owner, std::function<void()> draw) {
    // Keeps one entry per owner. Adding an owner again moves it to the end, so it then draws after
    // the others.
    Remove(owner);
    _drawers.push_back({Ref<Behaviour>(&owner), std::move(draw)});
}

void DebugOverlay::Remove(Behaviour& owner) {
    // Entries whose owner is already gone are swept out along with the requested one.
    _drawers.erase(std::remove_if(_drawers.begin(), _drawers.end(),
                                  [&](const Drawer& d) { return !d.owner || d.owner.get() == &owner; }),
                   _drawers.end());
}

// Needs _context to be current and must run before NewFrame, which consumes the values set here.
void DebugOverlay::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    io.DisplaySize = {w, h};
    float dt = Time::unscaledDeltaTime();
    // ImGui requires a positive time step, so a zero delta is replaced by a sixtieth of a second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    Vector3 p = Input::mousePosition();
    // On a 600-pixel-high screen, an input y of 150 becomes 450.
    io.MousePos = {p.x, h - p.y};  // ImGui counts from the top
    io.MouseDown[0] = Input::GetMouseButton(0);
    for (size_t i = 0; i < std::size(kKeys); ++i) io.KeysDown[i + 1] = Input::GetKey(kKeys[i].key);
    io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    const std::string& typed = Input::inputString();
    if (!typed.empty()) io.AddInputCharactersUTF8(typed.c_str());
}

void DebugOverlay::OnRender() {
    _drawers.erase(std::remove_if(_drawers.begin(), _drawers.end(), [](const Drawer& d) { return !d.owner; }),
                   _drawers.end());
    _controls.clear();
    // Callbacks run from this copy, so one that calls Add or Remove can change _drawers without
    // upsetting the loop. Such changes take effect on the next pass.
    std::vector<Drawer> live;
    for (const Drawer& d : _drawers)
        if (d.owner->isActiveAndEnabled()) live.push_back(d);
    if (live.empty()) {
        // A pass without drawers shows no field, so the next field to appear takes the keyboard
        // again.
        _hadField = false;
        return;
    }

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    FeedInput();
    ImGui::NewFrame();
    // With the window at the origin and no padding, window-relative cursor positions equal screen
    // pixels. Box relies on this when it mixes draw-list and cursor coordinates.
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##engine_gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoMove);
    g_active = this;
    _background = Color::White();
    _fieldIndex = 0;
    bool hadField = _hadField;
    // Focus is requested only if the previous pass had no field; asking every pass would keep
    // pulling the keyboard back to the first one.
    _focusNext = !hadField;
    // The owner is checked again because an earlier callback in this pass may have destroyed it.
    for (const Drawer& d : live)
        if (d.owner) Callbacks::Run(d.owner.get(), d.draw);
    _hadField = _fieldIndex > 0;
    g_active = nullptr;
    ImGui::End();
    ImGui::PopStyleVar(2);
    // Finishes the ImGui frame even when Draw then finds no display, so every NewFrame has its
    // matching end.
    ImGui::Render();
    Draw();
    ImGui::SetCurrentContext(previous && previous != _context ? previous : _context);
}

void DebugOverlay::Draw() {
    Display* display = Display::Find();
    // A failed start is remembered, so it is logged once and not tried again on each frame.
    if (!display || !display->hasGraphics() || _rendererFailed) return;
    if (!_rendererReady) {
        if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
            _rendererFailed = true;
            Log::Warning("DebugOverlay: ImGui could not start its OpenGL renderer; the overlay is not drawn");
            return;
        }
        _rendererReady = true;
        _rendererDisplay = display;
        // The callback resets the renderer state, which lets a later display start a fresh
        // renderer.
        _closeId = display->OnClose([this] { ShutDownRenderer(); });
    }
    // The backend creates its missing GL objects here, so this must come before the draw data is
    // rendered, though the ImGui frame is already complete.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Swaps contexts because the backend keeps its state in the current one, and a closing display may
// call this while another is current. Clearing _rendererReady makes a second call do nothing.
void DebugOverlay::ShutDownRenderer() {
    if (!_rendererReady) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::SetCurrentContext(previous && previous != _context ? previous : _context);
    _rendererReady = false;
    _rendererDisplay = nullptr;
}

// ---------------------------------------------------------------- GUI

Color GUI::backgroundColor() { return g_active ? g_active->_background : Color::White(); }

// The reset to white happens once per pass, not per drawer, so a tint left set carries over into
// the next drawer.
void GUI::SetBackgroundColor(const Color& color) {
    if (g_active) g_active->_background = color;
}

namespace {

void Place(const Rect& rect, const GUIStyle& style) {
    ImGui::SetCursorPos({rect.x, rect.y});
    // The scale stays on the window until changed, so the default size must set 1 explicitly. A
    // font size of 30 with the 20-pixel font gives 1.5.
    ImGui::SetWindowFontScale(style.fontSize > 0 ? style.fontSize / g_fontPixels : 1.0f);
}

ImVec4 Tinted(ImGuiCol which, const Color& tint) {
    ImVec4 c = ImGui::GetStyle().Colors[which];
    return {c.x * tint.r, c.y * tint.g, c.z * tint.b, c.w * tint.a};
}

}  // namespace

void GUI::Box(const Rect& rect, const std::string& text, const GUIStyle& style) {
    if (!g_active) return;
    g_active->_controls.push_back("Box:" + text);
    ImDrawList* list = ImGui::GetWindowDrawList();
    ImVec2 a{rect.x, rect.y}, b{rect.xMax(), rect.yMax()};
    Color bg = g_active->_background;
    list->AddRectFilled(a, b, ImGui::GetColorU32(ToImGui({0.1f * bg.r, 0.1f * bg.g, 0.1f * bg.b, 0.8f * bg.a})));
    if (text.empty()) return;
    Place(rect, style);
    // Measured after Place, since the result depends on the font scale. Text 80 wide in a box 200
    // wide at x 10 starts at 10 + 60 = 70.
    ImVec2 size = ImGui::CalcTextSize(text.c_str());
    ImGui::SetCursorPos({rect.x + (rect.width - size.x) * 0.5f, rect.y + 2.0f});
    ImGui::TextUnformatted(text.c_str());
}

// Only the rect's corner matters: text is neither wrapped nor clipped to its width and height.
void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
    if (!g_active) return;
    g_active->_controls.push_back("Label:" + text);
    Place(rect, style);
    ImGui::TextUnformatted(text.c_str());
}

std::string GUI::TextField(const Rect& rect, const std::string& text, const GUIStyle& style) {
    if (!g_active) return text;
    // The call order gives each field its ImGui id, so a field keeps its editing state only while
    // the same number of fields comes before it.
    int index = g_active->_fieldIndex++;
    Place(rect, style);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, Tinted(ImGuiCol_FrameBg, g_active->_background));
    ImGui::SetNextItemWidth(rect.width);
    // Applies to the next widget, so it must precede InputText.
    if (index == 0 && g_active->_focusNext) ImGui::SetKeyboardFocusHere();
    char buffer[1024];
    // Leaves one byte for the terminator, which std::string::copy doesn't write; up to 1023 bytes
    // of text fit.
    size_t n = std::min(text.size(), sizeof buffer - 1);
    text.copy(buffer, n);
    buffer[n] = '\0';
    std::string id = "##field" + std::to_string(index);
    ImGui::InputText(id.c_str(), buffer, sizeof buffer);
    ImGui::PopStyleColor();
    std::string result = buffer;
    g_active->_controls.push_back("TextField:" + result);
    return result;
}

}  // namespace engine
