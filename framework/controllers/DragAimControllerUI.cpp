/*
 * Moves and fades the on-screen markers in answer to the touch, drag and release lists of
 * DragAimController. Those lists are static, so the markers follow whichever controller announces,
 * while the one on this object only supplies the border size. Awake finds the components and sizes
 * the border, Start notes where the arrow rests, and the subscriptions last as long as the
 * component is enabled.
 */
#include "framework/controllers/DragAimControllerUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/controllers/DragAimController.h"

namespace Brackwell::Controllers {

void DragAimControllerUI::Describe(engine::TypeInfo<DragAimControllerUI>& type) {
    type.Base<engine::Behaviour>()
        .Requires<DragAimController>()
        .Requires<engine::CanvasGroup>()
        .Field("anchor", &DragAimControllerUI::anchor)
        .Field("knob", &DragAimControllerUI::knob)
        .Field("center", &DragAimControllerUI::center)
        .Field("border", &DragAimControllerUI::border)
        .Field("direction", &DragAimControllerUI::direction)
        .Field("arrow", &DragAimControllerUI::arrow)
        .Field("showGraphics", &DragAimControllerUI::showGraphics);
}

void DragAimControllerUI::Awake() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    _dragAimController = GetComponent<DragAimController>();
    SetAlpha(showGraphics ? 1.0f : 0.0f);
    // With size 4 the diameter is 400, so a centre 150 wide gives a border of 400 and one 450 wide
    // gives 450. With no controller the diameter is 0 and the border takes the centre's width. The
    // result is a full width, used for both sides.
    float diameter = _dragAimController ? _dragAimController->GetDiameter() : 0.0f;
    float smallest = center ? center->rect().width : 0.0f;
    // Never narrower than the centre graphic (checked first, so a centre wider
    // than the cap still fits in its border), never past the cap.
    _borderRadius = diameter < smallest ? smallest : diameter > kMaxBorder ? kMaxBorder : diameter;
    if (border) border->SetSizeDelta({_borderRadius, _borderRadius});
}

void DragAimControllerUI::Start() {
    // OnDrag measures every offset from this position, so it has to be read before a drag moves
    // the arrow.
    if (arrow) _arrowOrigLocalPos = arrow->localPosition();
    // Hidden until the first touch.
    if (showGraphics) SetAlpha(0.0f);
}

void DragAimControllerUI::OnEnable() {
    DragAimController::OnTap.Add(this, &DragAimControllerUI::OnTap);
    DragAimController::OnDrag.Add(this, &DragAimControllerUI::OnDrag);
    DragAimController::OnRelease.Add(this, &DragAimControllerUI::OnRelease);
}

// The static lists outlive this component, so each Add in OnEnable needs its matching Remove here.
void DragAimControllerUI::OnDisable() {
    DragAimController::OnTap.Remove(this, &DragAimControllerUI::OnTap);
    DragAimController::OnDrag.Remove(this, &DragAimControllerUI::OnDrag);
    DragAimController::OnRelease.Remove(this, &DragAimControllerUI::OnRelease);
}

void DragAimControllerUI::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void DragAimControllerUI::OnTap(engine::Vector3 tapPos) {
    if (anchor) anchor->SetPosition(tapPos);
    if (showGraphics) SetAlpha(1.0f);
}

void DragAimControllerUI::OnDrag(engine::Vector3 dragPosition, engine::Quaternion targetRotation,
                                 float forceMultiplier) {
    if (knob) knob->SetPosition(dragPosition);
    if (direction) direction->SetRotation(targetRotation);
    // A strength of 0.5 puts the arrow 50 units up its parent's y axis from rest. Starting from
    // the rest position keeps successive drag steps from adding up.
    if (arrow) arrow->SetLocalPosition(_arrowOrigLocalPos + engine::Vector3(0.0f, forceMultiplier * 100.0f, 0.0f));
}

void DragAimControllerUI::OnRelease() {
    if (showGraphics) SetAlpha(0.0f);
}

}  // namespace Brackwell::Controllers

ENGINE_COMPONENT(Brackwell::Controllers::DragAimControllerUI)
