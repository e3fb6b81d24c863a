#include "shop/ui/ShopUpgradeItem.h"

#include "engine/scene/FieldTraits.h"

namespace UI::Shop {

void ShopUpgradeItem::Describe(engine::TypeInfo<ShopUpgradeItem>& type) { type.Base<engine::Behaviour>(); }

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::ShopUpgradeItem)
