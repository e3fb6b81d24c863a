/*
 * Shares out the stock panels among the shop's machines, first come, first served. Awake collects
 * and hides the child panels; after that the data-loaded event offers one to each active machine
 * and a purchase event offers one to the machine it names. Both ways go through ShowStockUI, which
 * uses stockUICount as the index of the next free panel and activeMachineSettings to recognise a
 * machine it has already met. A panel once handed out is not taken back here.
 */
#include "shop/ui/ShopStockRefillUI.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "framework/data/ShopMachineSettings.h"
#include "framework/events/ShopEvents.h"
#include "shop/managers/ShopDataManager.h"
#include "shop/ui/ShopStocksUI.h"

#include <algorithm>
#include <fmt/format.h>

using Events::ShopEvents;
using ::Shop::Managers::ShopDataManager;

namespace UI::Shop {

void ShopStockRefillUI::Describe(engine::TypeInfo<ShopStockRefillUI>& t) {
    t.Operation("Initialize", &ShopStockRefillUI::Initialize);
}

void ShopStockRefillUI::Awake() {
    for (ShopStocksUI* panel : GetComponentsInChildren<ShopStocksUI>()) {
        _stockUIs.emplace_back(panel);
        panel->Show(false);
    }
}

void ShopStockRefillUI::OnEnable() {
    ShopEvents::OnShopDataLoaded.Add(this, &ShopStockRefillUI::Initialize);
    ShopEvents::OnMachineUpgradePurchased.Add(this, &ShopStockRefillUI::ShowStockUI);
}

void ShopStockRefillUI::OnDisable() {
    ShopEvents::OnShopDataLoaded.Remove(this, &ShopStockRefillUI::Initialize);
    ShopEvents::OnMachineUpgradePurchased.Remove(this, &ShopStockRefillUI::ShowStockUI);
}

void ShopStockRefillUI::Initialize() {
    ShopDataManager* data = ShopDataManager::Instance();
    if (!data) return;
    for (MachineSettings* machine : data->GetActiveMachines()) {
        ShowStockUI(machine, 0);
        // Must follow ShowStockUI: a machine already on the list is turned away there, so listing
        // it first would leave it without a panel.
        activeMachineSettings.emplace_back(machine);
    }
}

void ShopStockRefillUI::ShowStockUI(MachineSettings* settings, int /*level*/) {
    if (!settings || stockUICount >= kMaxPanels) return;
    if (std::any_of(activeMachineSettings.begin(), activeMachineSettings.end(),
                    [settings](const engine::Ref<MachineSettings>& m) { return m.get() == settings; }))
        return;
    // The size test comes first, so the index is not read past the end when the scene holds fewer
    // than kMaxPanels panels.
    if (stockUICount >= static_cast<int>(_stockUIs.size()) || !_stockUIs[stockUICount]) {
        // A scene with too few panels: the machine plays on without one.
        if (!_warnedShort)
            Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(
                this, fmt::format("\"{}\" has {} stock panel(s) among its active children; \"{}\" gets none.",
                                  gameObject().name, _stockUIs.size(), settings->machineID));
        _warnedShort = true;
        return;
    }
    activeMachineSettings.emplace_back(settings);
    ShopDataManager* data = ShopDataManager::Instance();
    // With no data manager the maximum is 0, so the fill below does not touch the null pointer; 3
    // products of 12 give 0.25.
    const int maximum = data ? data->GetMaxProductCount(settings) : 0;
    // A machine without stock to hold reads as empty, not 0/0.
    const float fill = maximum > 0 ? static_cast<float>(data->GetProductCount(settings)) / maximum : 0.0f;
    ShopStocksUI& panel = *_stockUIs[stockUICount];
    panel.Show(true);
    panel.SetMachineSettings(settings, std::clamp(fill, 0.0f, 1.0f));
    ++stockUICount;
}

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::ShopStockRefillUI)
