/*
 * Declares a bubble whose look is set by the designer and whose owner drives it through Show and
 * Hide.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/data/ShopMachineSettings.h"

namespace Shop::Actors::Customers::UI {

// The order bubble over a customer: the ordered product's icon, popped in
// while the order is open.
class CustomerHUD : public engine::Behaviour {
public:
    // Designer-set.
    engine::Ref<engine::Image> iconImage;
    // Both the alpha and the scale of this object are animated; it also has to carry the icon if
    // the icon is to move with it.
    engine::Ref<engine::CanvasGroup> group;
    float showDuration = 0.3f;
    engine::Ease showEase = engine::Ease::OutBack;
    float hideDuration = 0.2f;
    engine::Ease hideEase = engine::Ease::InBack;

    static void Describe(engine::TypeInfo<CustomerHUD>& type);

    void Show(Products::Base::ShopMachineSettings* machineSettings);
    void Hide();

protected:
    void Awake() override;
    void Start() override;

private:
    void Fade(float alpha, float duration);

    // Taken from `group` in Awake and left empty when there is none, which turns Show's animation
    // and Hide into no-ops.
    engine::Ref<engine::Transform> _groupTransform;
    // The full size Show returns to; zero until Awake has read it.
    engine::Vector3 _groupOriginalScale{0.0f};
};

}  // namespace Shop::Actors::Customers::UI
