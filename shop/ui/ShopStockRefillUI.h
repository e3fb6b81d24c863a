#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ChannelTypes.h"

#include <vector>

namespace UI::Shop {

class ShopStocksUI;

// Hands the stock panels among its children to the shop's machines: the
// first two unlocked, at load or by purchase, keep them for the scene.
class ShopStockRefillUI : public engine::Behaviour {
public:
    using MachineSettings = ::Shop::Products::Base::ShopMachineSettings;

    static constexpr int kMaxPanels = 2;

    std::vector<engine::Ref<MachineSettings>> activeMachineSettings;  // an entry may appear twice
    int stockUICount = 0;

    void Initialize();
    void ShowStockUI(MachineSettings* settings, int level);

    const std::vector<engine::Ref<ShopStocksUI>>& StockUIs() const { return _stockUIs; }

    static void Describe(engine::TypeInfo<ShopStockRefillUI>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<ShopStocksUI>> _stockUIs;
    bool _warnedShort = false;
};

}  // namespace UI::Shop
