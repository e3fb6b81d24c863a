/*
 * Runs once from Start: it looks up a tween group and a text label, plays group A, fades the label
 * out over one second and then deactivates the object.
 */
#include "shop/money/MoneyController.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"

void MoneyController::Describe(engine::TypeInfo<MoneyController>& type) { type.Base<engine::Behaviour>(); }

void MoneyController::Start() {
    _tweenGroup = engine::Ref<Brackwell::Utilities::Tween::TweenGroup>(
        GetComponent<Brackwell::Utilities::Tween::TweenGroup>());
    _tmp = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>(true));
    MoveMoney();
}

void MoneyController::MoveMoney() {
    if (auto* group = _tweenGroup.get()) group->PlayGroupA();
    engine::Text* label = _tmp.get();
    // The deactivation hangs on the end of the fade, so without a label the object stays active
    // after group A has started.
    if (!label) return;
    engine::Tweens::Fade([label] { return label->color(); }, [label](const engine::Color& c) { label->SetColor(c); },
                         0.0f, 1.0f)
        .SetTarget(*label)
        .OnComplete([this] { gameObject().SetActive(false); })
        .SetOwner(*this);
}

ENGINE_COMPONENT(MoneyController)
