#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Button;
}

namespace UI::Shop::HUD {

// Base of the heads-up bar's buttons: hidden until earned, then popped in
// for good.
class ShopHUDButton : public engine::Behaviour {
public:
    engine::Button* Button() const { return _button.get(); }
    bool IsShown() const { return _isShown; }

    virtual void OnButtonClicked() {}
    virtual void ShowButton(bool show);

    static void Describe(engine::TypeInfo<ShopHUDButton>& type);

protected:
    void Awake() override;
    void Start() override;

    engine::Ref<engine::Button> _button;
    bool _isShown = false;
};

}  // namespace UI::Shop::HUD
