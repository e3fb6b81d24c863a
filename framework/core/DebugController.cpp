#include "framework/core/DebugController.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

void DebugController::Describe(engine::TypeInfo<DebugController>& type) {
    type.Base<engine::Behaviour>()
        .Field("position", &DebugController::position)
        .Field("fontSize", &DebugController::fontSize, {0, 200})
        .Operation("ToggleDebug", &DebugController::ToggleDebug);
}

// The overlay only runs its pass while some drawer is registered, so the bar
// is registered only while it is shown.
void DebugController::OnEnable() { Show(_showConsole); }

void DebugController::OnDisable() {
    if (auto* overlay = engine::World::Current().FindSystem<engine::DebugOverlay>()) overlay->Remove(*this);
}

void DebugController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::BackQuote)) ToggleDebug();
}

void DebugController::ToggleDebug() {
    _toggledFrame = engine::Time::frameCount();
    Show(!_showConsole);
}

void DebugController::Show(bool show) {
    _showConsole = show;
    if (!isActiveAndEnabled()) return;
    auto& overlay = engine::World::Current().GetSystem<engine::DebugOverlay>();
    if (show) overlay.Add(*this, [this] { OnGUI(); });
    else overlay.Remove(*this);
}

void DebugController::OnGUI() {
    if (!_showConsole) return;
    float width = static_cast<float>(engine::Screen::width());
    engine::GUI::Box({0.0f, position, width, 30.0f});
    engine::GUI::SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    _guiStyle.fontSize = fontSize;
    std::string typed = engine::GUI::TextField({10.0f, position + 5.0f, width - 20.0f, 20.0f}, _input, _guiStyle);
    // The back-quote that opened the bar arrives as typed text in the same
    // frame; it is the toggle, not part of what the tester writes.
    if (_toggledFrame != engine::Time::frameCount()) _input = std::move(typed);
}

ENGINE_COMPONENT(DebugController)
