#pragma once
#include "shop/ui/ShopHUDButton.h"

namespace UI::Shop::HUD {

// The build and shop buttons only play what their scene gives them: group B
// of the first tween group on the button or below it.
class ShopHUDButtonBuild : public ShopHUDButton {
public:
    void OnButtonClicked() override;
    static void Describe(engine::TypeInfo<ShopHUDButtonBuild>& type);
};

class ShopHUDButtonShop : public ShopHUDButton {
public:
    void OnButtonClicked() override;
    static void Describe(engine::TypeInfo<ShopHUDButtonShop>& type);
};

}  // namespace UI::Shop::HUD
