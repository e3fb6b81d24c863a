#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/managers/ShopInfoSettings.h"

namespace UI::Shop {

// One row of the shop's upgrade list: the offer it sells. The upgrades
// manager knows an offer by identity, so a row keeps the very offer of the
// shop's settings, never a copy.
class ShopUpgradeItem : public engine::Behaviour {
public:
    void Initialize(const ShopInfoSettings::Upgrade* upgrade) { _upgrade = upgrade; }
    const ShopInfoSettings::Upgrade* Upgrade() const { return _upgrade; }

    static void Describe(engine::TypeInfo<ShopUpgradeItem>& type);

private:
    // Points into the shop's settings asset, which outlives every row.
    const ShopInfoSettings::Upgrade* _upgrade = nullptr;
};

}  // namespace UI::Shop
