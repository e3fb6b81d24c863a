#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// A clickable control. A click (press and release over the button) runs the
// calls wired in scene data, then the listeners added at run time. While
// pressed, the target graphic is tinted (press feedback); a button that is
// not interactable, or under a group that is not, takes the pointer (nothing
// below it is hit) but does not click and shows the disabled tint.
class Button : public Behaviour, public PointerHandler {
public:
    static void Describe(TypeInfo<Button>& t);

    PersistentEvent onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;      // the image on the object when not set
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself and under its groups.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    // Clicks as if the pointer had (for tests and keyboard shortcuts).
    void Press();

    bool takesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Graphic* target() const;
    void ApplyTint();
    bool _pressed = false;
};

}  // namespace engine
