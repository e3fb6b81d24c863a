/*
 * Shows and hides a canvas group by running two tweens side by side, one on its scale and one on
 * its alpha. Awake stores the designed scale, Start then collapses the bubble, and Show grows it
 * back to the stored size. Without a group, the bubble is not animated at all.
 */
#include "shop/ui/CustomerHUD.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"

namespace Shop::Actors::Customers::UI {

void CustomerHUD::Describe(engine::TypeInfo<CustomerHUD>& type) {
    type.Base<engine::Behaviour>()
        .Field("iconImage", &CustomerHUD::iconImage)
        .Field("group", &CustomerHUD::group)
        .Field("showDuration", &CustomerHUD::showDuration)
        .Field("showEase", &CustomerHUD::showEase)
        .Field("hideDuration", &CustomerHUD::hideDuration)
        .Field("hideEase", &CustomerHUD::hideEase);
}

void CustomerHUD::Awake() {
    if (!group) return;
    _groupTransform = &group->transform();
    // Must be read before Start sets the scale to zero, or Show would grow the bubble to nothing.
    _groupOriginalScale = _groupTransform->localScale();
}

void CustomerHUD::Start() {
    if (group) group->SetAlpha(0.0f);
    if (_groupTransform) _groupTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void CustomerHUD::Show(Products::Base::ShopMachineSettings* machineSettings) {
    // Done before the group check, so the icon is updated even when there is no group; null
    // settings keep the previous icon.
    if (iconImage && machineSettings) iconImage->sprite = machineSettings->icon;
    if (!_groupTransform || !group) return;
    // Scale and alpha tweens have different targets, so each needs its own kill.
    engine::Tweens::Kill(*_groupTransform);
    engine::Tweens::Kill(*group);
    _groupTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
    Fade(1.0f, showDuration);
    engine::TransformTweens::Scale(*_groupTransform, _groupOriginalScale, showDuration).SetEase(showEase);
}

void CustomerHUD::Hide() {
    if (!_groupTransform || !group) return;
    engine::TransformTweens::Scale(*_groupTransform, engine::Vector3(0.0f), hideDuration).SetEase(hideEase);
    Fade(0.0f, hideDuration);
}

// Starts from the group's current alpha, so a bubble reopened at 0.4 fades from 0.4 to 1. Callers
// must have checked `group`, which is dereferenced here.
void CustomerHUD::Fade(float alpha, float duration) {
    engine::CanvasGroup* g = group.get();
    engine::Tweens::To<float>([g] { return g->alpha(); }, [g](const float& a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(*g);
}

}  // namespace Shop::Actors::Customers::UI

ENGINE_COMPONENT(Shop::Actors::Customers::UI::CustomerHUD)
