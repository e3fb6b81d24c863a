/*
 * Fades one image between clear and opaque and ties level loading to the end of the closing fade.
 * A click event enters through one of the two FadeIn methods, which wrap their load request in a
 * callback and hand it to Close. Each fade first goes through ResetCurtain, so it starts from a
 * known alpha with no older fade running.
 */
#include "shop/ui/CurtainUI.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/data/ShopMachineSettings.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/CustomerSettings.h"

using Brackwell::Events::UIEvents;
using Events::ShopEvents;

namespace UI {

void CurtainUI::Describe(engine::TypeInfo<CurtainUI>& t) {
    t.Operation("FadeOut", &CurtainUI::FadeOut);
}

void CurtainUI::Awake() { _curtain = GetComponentInChildren<engine::Image>(); }

void CurtainUI::OnEnable() {
    UIEvents::OnRefillButtonClicked.Add(this, &CurtainUI::FadeInMachineLevel);
    UIEvents::OnAcceptVIPJobClicked.Add(this, &CurtainUI::FadeInVIPLevel);
    // The scene's start leaves the curtain as the scene has it; every later
    // enable is the return from a level.
    if (_initialized) FadeOut();
    // Set after the check, so the first enable skips the fade and later ones run it.
    _initialized = true;
}

void CurtainUI::OnDisable() {
    UIEvents::OnRefillButtonClicked.Remove(this, &CurtainUI::FadeInMachineLevel);
    UIEvents::OnAcceptVIPJobClicked.Remove(this, &CurtainUI::FadeInVIPLevel);
}

void CurtainUI::OnDestroy() {
    // The fades are targeted at the image, so they are stopped through it and not through this
    // component.
    if (_curtain) engine::Tweens::Kill(*_curtain);
}

void CurtainUI::ResetCurtain(float defaultAlpha) {
    engine::Image* image = _curtain.get();
    if (!image) return;
    // A fade left running would overwrite the alpha set below on its next step.
    if (engine::Tweens::IsTweening(*image)) engine::Tweens::Kill(*image);
    image->SetAlpha(defaultAlpha);
}

// The template can live in this source file because both of its callers are here too.
template <class F>
void CurtainUI::Close(F onClosed) {
    ResetCurtain(0.0f);
    engine::Image* image = _curtain.get();
    if (!image) {
        // Without an image there is nothing to wait for: the trip still starts.
        onClosed();
        return;
    }
    // InQuad starts slowly: halfway through the second the alpha is 0.5 * 0.5 = 0.25.
    engine::Tweens::To<float>([image] { return image->color().a; }, [image](const float& a) { image->SetAlpha(a); },
                              1.0f, kFadeSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(*image)
        .SetOwner(*this)
        .OnComplete(std::move(onClosed));
}

void CurtainUI::FadeInMachineLevel(::Shop::Products::Base::ShopMachineSettings* settings) {
    // The Ref is captured in place of the raw pointer and is read when the fade ends, a second
    // after the click.
    engine::Ref<::Shop::Products::Base::ShopMachineSettings> machine(settings);
    Close([machine] { ShopEvents::LoadNextGrabLevel(machine.get()); });
}

void CurtainUI::FadeInVIPLevel(::Shop::Actors::Customers::Base::CustomerSettings* settings) {
    engine::Ref<::Shop::Actors::Customers::Base::CustomerSettings> job(settings);
    Close([job] { ShopEvents::LoadVIPLevel(job.get()); });
}

void CurtainUI::FadeOut() {
    // Starts from opaque whatever alpha an interrupted fade left behind.
    ResetCurtain(1.0f);
    engine::Image* image = _curtain.get();
    if (!image) return;
    engine::Tweens::To<float>([image] { return image->color().a; }, [image](const float& a) { image->SetAlpha(a); },
                              0.0f, kFadeSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(*image);
}

}  // namespace UI

ENGINE_COMPONENT(UI::CurtainUI)
