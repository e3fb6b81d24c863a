#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenGroup.h"

// A floating money text that plays its show group and fades out, then hides
// its object. A template may carry it; nothing in the shop makes one yet.
class MoneyController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<MoneyController>& type);

protected:
    void Start() override;

private:
    void MoveMoney();

    engine::Ref<Brackwell::Utilities::Tween::TweenGroup> _tweenGroup;
    engine::Ref<engine::Text> _tmp;
};
