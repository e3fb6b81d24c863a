#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace UI {

// The money counter of the shop's heads-up display, in the short suffixed
// form (1.5K, 2M).
class LevelCurrencyUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> moneyTMP;  // designer-set

    static void Describe(engine::TypeInfo<LevelCurrencyUI>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The shop data is loaded: show the balance the money manager holds.
    void OnReady();
    void OnUpdateMoneyTotal(int totalValue);
};

}  // namespace UI
