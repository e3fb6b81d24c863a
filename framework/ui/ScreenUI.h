#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <cstdint>
#include <functional>

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace Brackwell::UI::Screens {

// Base of every screen that fades in and out as a whole through the canvas
// group on its object. A screen takes input only from the end of its show
// fade to the start of its hide fade, and never when `interactable` is off.
class ScreenUI : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    bool interactable = true;
    bool startHidden = true;
    float showDuration = 0.2f;
    float showDelay = 0.0f;
    float hideDuration = 0.2f;
    float hideDelay = 0.0f;

    static void Describe(engine::TypeInfo<ScreenUI>& type);

    void ShowScreen() { ShowScreen(nullptr, nullptr); }
    void ShowScreen(Callback onStart, Callback onComplete);
    void HideScreen() { HideScreen(nullptr, nullptr); }
    void HideScreen(Callback onStart, Callback onComplete);

    // Fades the group's alpha to 1 (show) or 0 (hide), linearly, in game
    // time. A fade still running on the group is left to run.
    void SetCanvasGroup(bool show, float duration, float delay, Callback onStart, Callback onComplete);
    // Input and touch blocking both become `isActive && interactable`.
    void SetInteractable(bool isActive);

    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    engine::Canvas* canvas() const { return _canvas.get(); }

protected:
    // Finds the group and canvas, switches the canvas on, and hides the
    // screen when it starts hidden. Derived screens extend it.
    void Awake() override;
    // Kills the fades of the group. A derived screen with a disable step of
    // its own replaces this one.
    void OnDisable() override;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Canvas> _canvas;

private:
    // Every fade gets a number; a show that ends after a later hide has
    // begun must not switch input back on under an invisible screen.
    uint64_t _fadeSerial = 0;
    uint64_t _hideStartedSerial = 0;
};

}  // namespace Brackwell::UI::Screens
