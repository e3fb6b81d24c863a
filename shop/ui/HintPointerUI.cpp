/*
 * Shows and hides a pointer by playing tween groups A and B, and tells listeners such as
 * ClickBlocker where the hint is. `_isShown` lets each change through once, and the arrow's
 * resting position is captured once and restored before each replay.
 */
#include "shop/ui/HintPointerUI.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/Image.h"
#include "framework/events/UIEvents.h"
#include "framework/tween/TweenGroup.h"

using Brackwell::Events::UIEvents;
using Brackwell::Utilities::Tween::TweenGroup;

void HintPointerUI::Describe(engine::TypeInfo<HintPointerUI>& t) {
    t.Field("arrowImage", &HintPointerUI::arrowImage)
        .Field("blockerOffset", &HintPointerUI::blockerOffset)
        .Operation("Show", &HintPointerUI::Show)
        .Operation("Hide", &HintPointerUI::Hide);
}

void HintPointerUI::Awake() { _tween = GetComponent<TweenGroup>(); }

void HintPointerUI::Start() {
    if (engine::Image* arrow = arrowImage.get()) {
        arrow->SetAlpha(0.0f);
        // Show may have run first and stored the position already; it is not captured twice.
        if (!_hasOrigArrowPosition) _origArrowPosition = arrow->transform().localPosition();
        _hasOrigArrowPosition = true;
    }
}

void HintPointerUI::OnEnable() {
    if (!_isShown) return;
    // Cleared because Show ignores a pointer already shown; this replays group A and raises the
    // show event again.
    _isShown = false;
    Show();
}

void HintPointerUI::Show() {
    if (_isShown) return;
    if (engine::Image* arrow = arrowImage.get()) {
        if (_hasOrigArrowPosition) {
            arrow->transform().SetLocalPosition(_origArrowPosition);
        } else {
            _origArrowPosition = arrow->transform().localPosition();
            _hasOrigArrowPosition = true;
        }
    }
    _isShown = true;
    if (_tween) _tween->PlayGroupA();
    // A pointer at (2, 0, 5) with an offset of (0, 1, 0) announces (2, 1, 5).
    UIEvents::onHintPointerShow.Raise(transform().position() + blockerOffset);
}

void HintPointerUI::Hide() {
    // Without this, hiding an idle pointer would raise a hide that also parks a blocker placed for
    // another hint.
    if (!_isShown) return;
    _isShown = false;
    if (_tween) _tween->PlayGroupB();
    UIEvents::onHintPointerHide.Raise();
}

ENGINE_COMPONENT(HintPointerUI)
