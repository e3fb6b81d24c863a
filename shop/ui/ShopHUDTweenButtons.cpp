/*
 * Makes a click on either button play group B of a tween group found on the button or its
 * children. Both overrides share one helper, and without such a group a click does nothing.
 */
#include "shop/ui/ShopHUDTweenButtons.h"

#include "engine/scene/FieldTraits.h"
#include "framework/tween/TweenGroup.h"

namespace UI::Shop::HUD {

namespace {

void PlayGroupB(const engine::Component& button) {
    if (auto* group = button.GetComponentInChildren<Brackwell::Utilities::Tween::TweenGroup>(true)) group->PlayGroupB();
}

}  // namespace

void ShopHUDButtonBuild::Describe(engine::TypeInfo<ShopHUDButtonBuild>& t) { t.Base<ShopHUDButton>(); }
void ShopHUDButtonBuild::OnButtonClicked() { PlayGroupB(*this); }

void ShopHUDButtonShop::Describe(engine::TypeInfo<ShopHUDButtonShop>& t) { t.Base<ShopHUDButton>(); }
void ShopHUDButtonShop::OnButtonClicked() { PlayGroupB(*this); }

}  // namespace UI::Shop::HUD

ENGINE_COMPONENT(UI::Shop::HUD::ShopHUDButtonBuild)
ENGINE_COMPONENT(UI::Shop::HUD::ShopHUDButtonShop)
