/*
 * Moves a pointer with the pressed mouse button or finger and plays one animation group on press
 * and another on release. Update turns input into Show, SetPosition and Hide, and each of these
 * does nothing while _enabled is false.
 */
#include "framework/ui/HandUI.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "framework/tween/TweenGroup.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Brackwell::UI {

void HandUI::Describe(engine::TypeInfo<HandUI>& t) {
    t.Field("disableOnBuild", &HandUI::disableOnBuild)
        .Field("pointer", &HandUI::pointer)
        .Field("offset", &HandUI::offset)
        .Operation("Hide", &HandUI::Hide);
}

void HandUI::Awake() { _tweenGroup = GetComponent<Utilities::Tween::TweenGroup>(); }

void HandUI::Start() {
    // The pointer's object stays inactive until the first Show; Hide leaves it active and relies
    // on group B to make it disappear.
    if (pointer) pointer->gameObject().SetActive(false);
    else CustomLogger::LogWarning(this, "No pointer is assigned on \"" + gameObject().name + "\".");
    if (disableOnBuild) _enabled = engine::Application::isEditor();
}

void HandUI::Update() {
    // The press is tested first, so a frame that also reports the button as held still runs Show,
    // which places the pointer as well.
    if (engine::Input::GetMouseButtonDown(0)) Show(engine::Input::mousePosition());
    else if (engine::Input::GetMouseButton(0)) SetPosition(engine::Input::mousePosition());
    else if (engine::Input::GetMouseButtonUp(0)) Hide();
}

void HandUI::Show(engine::Vector3 inputPos) {
    if (!_enabled) return;
    if (pointer) pointer->gameObject().SetActive(true);
    if (_tweenGroup) _tweenGroup->PlayGroupA();
    SetPosition(inputPos);
}

void HandUI::SetPosition(engine::Vector3 inputPos) {
    if (!_enabled || !pointer) return;
    pointer->SetPosition(inputPos + offset);
}

void HandUI::Hide() {
    if (!_enabled) return;
    if (_tweenGroup) _tweenGroup->PlayGroupB();
}

}  // namespace Brackwell::UI

ENGINE_COMPONENT(Brackwell::UI::HandUI)
