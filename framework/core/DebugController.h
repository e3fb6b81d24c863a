#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/DebugOverlay.h"

#include <string>

// A tester's one-line console over the debug overlay: the back-quote key (or
// ToggleDebug) shows and hides a bar with a text field. What is typed stays
// in the field while the bar is hidden; nothing acts on it yet.
class DebugController : public engine::Behaviour {
public:
    float position = 0.0f;  // pixels from the top of the screen
    int fontSize = 20;

    void ToggleDebug();

    bool showConsole() const { return _showConsole; }
    const std::string& input() const { return _input; }

    static void Describe(engine::TypeInfo<DebugController>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGUI();
    void Show(bool show);

    bool _showConsole = false;
    std::string _input;
    engine::GUIStyle _guiStyle;
    int _toggledFrame = -1;
};
