/*
 * Finds the button on its own object, routes its clicks to the virtual OnButtonClicked and scales
 * the object in or out. A derived class that overrides Awake or Start must call the base method to
 * keep the click wiring.
 */
#include "shop/ui/ShopHUDButton.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

namespace UI::Shop::HUD {

void ShopHUDButton::Describe(engine::TypeInfo<ShopHUDButton>& t) {
    t.Base<engine::Behaviour>().Operation("OnButtonClicked", &ShopHUDButton::OnButtonClicked);
}

void ShopHUDButton::Awake() { _button = GetComponent<engine::Button>(); }

void ShopHUDButton::Start() {
    if (!_button) return;
    engine::Ref<ShopHUDButton> self(this);
    _button->onClick.AddListener([self] {
        if (self) self->OnButtonClicked();
    });
}

void ShopHUDButton::ShowButton(bool show) {
    // Latches on the first show: until then a hide snaps the scale to 0, and afterwards every call
    // is ignored, hides included.
    if (_isShown) return;
    _isShown = show;
    engine::TransformTweens::Scale(transform(), show ? 1.0f : 0.0f, show ? 0.3f : 0.0f)
        .SetEase(show ? engine::Ease::OutBack : engine::Ease::InQuad);
}

}  // namespace UI::Shop::HUD

ENGINE_COMPONENT(UI::Shop::HUD::ShopHUDButton)
