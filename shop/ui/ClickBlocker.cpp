/*
 * Moves a blocker transform in answer to hint events, which reach it just while the component is
 * enabled. A show takes the blocker to the given position and a hide returns it to
 * `_origPosition`, with `_isActive` deciding whether either applies.
 */
#include "shop/ui/ClickBlocker.h"

#include "engine/scene/FieldTraits.h"
#include "framework/events/UIEvents.h"

using Brackwell::Events::UIEvents;

namespace UI::Shop {

void ClickBlocker::Describe(engine::TypeInfo<ClickBlocker>& t) {
    t.Field("_blocker", &ClickBlocker::_blocker).Field("_origPosition", &ClickBlocker::_origPosition);
}

void ClickBlocker::Start() {
    if (_blocker) _blocker->SetPosition(_origPosition);
}

void ClickBlocker::OnEnable() {
    UIEvents::onHintPointerShow.Add(this, &ClickBlocker::SetNewPosition);
    UIEvents::onHintPointerHide.Add(this, &ClickBlocker::ResetPosition);
}

void ClickBlocker::OnDisable() {
    UIEvents::onHintPointerShow.Remove(this, &ClickBlocker::SetNewPosition);
    UIEvents::onHintPointerHide.Remove(this, &ClickBlocker::ResetPosition);
}

void ClickBlocker::SetNewPosition(engine::Vector3 position) {
    // A second show while active is dropped: the blocker keeps the first position until a hide
    // clears the flag.
    if (_isActive) return;
    _isActive = true;
    if (_blocker) _blocker->SetPosition(position);
}

void ClickBlocker::ResetPosition() {
    if (!_isActive) return;
    _isActive = false;
    if (_blocker) _blocker->SetPosition(_origPosition);
}

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::ClickBlocker)
