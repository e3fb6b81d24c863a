/*
 * Turns a click on a button on this object or below it into the shared outside-click event. Awake
 * looks the button up, so that Start can attach the listener; with no button found, Start logs a
 * warning and wires nothing.
 */
#include "shop/ui/OutsideCloseButton.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/Button.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/UIEvents.h"

using Brackwell::Events::UIEvents;

namespace UI::Shop {

void OutsideCloseButton::Describe(engine::TypeInfo<OutsideCloseButton>& t) {
    t.Operation("OutsideCloseButtonClick", &OutsideCloseButton::OutsideCloseButtonClick);
}

void OutsideCloseButton::Awake() { _outsideCloseButton = GetComponentInChildren<engine::Button>(true); }

void OutsideCloseButton::Start() {
    if (!_outsideCloseButton) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(
            this, "No button on \"" + gameObject().name + "\" or its children: taps outside close nothing.");
        return;
    }
    // The listener checks a Ref instead of using a bare this, so a click that comes after this
    // component is gone does nothing.
    engine::Ref<OutsideCloseButton> self(this);
    _outsideCloseButton->onClick.AddListener([self] {
        if (self) self->OutsideCloseButtonClick();
    });
}

void OutsideCloseButton::OutsideCloseButtonClick() { UIEvents::OutsideCloseButtonClicked(); }

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::OutsideCloseButton)
