/*
 * Raises onClick from a pointer click or a direct Press, and tints a graphic to show the disabled,
 * pressed or normal state.
 */
#include "engine/ui/Button.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Describe(TypeInfo<Button>& t) {
    t.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Operation("Press", &Button::Press);
}

void Button::Awake() {
    // A graphic assigned beforehand is kept; otherwise the one on this object is used, and with
    // none the button works untinted.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    ApplyTint();
}

Graphic* Button::target() const { return targetGraphic.get(); }

bool Button::IsInteractable() const { return interactable && CanvasGroup::For(gameObject()).interactable; }

void Button::ApplyTint() {
    Graphic* g = target();
    if (!g) return;
    // Disabled wins over pressed, so a button switched off while held shows disabledColor.
    if (!IsInteractable()) g->SetTint(disabledColor);
    else g->SetTint(_pressed ? pressedColor : normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press that begins while the button is not interactable is not remembered, so enabling it
    // while held shows normalColor.
    _pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    // Drops the press, so that a button disabled while held does not come back in pressedColor.
    _pressed = false;
    ApplyTint();
}

// Interactable can be switched by game code at any time; the tint follows.
void Button::LateUpdate() { ApplyTint(); }

}  // namespace engine

ENGINE_COMPONENT(engine::Button)
