/*
 * Creates the machine buttons when the first order is placed or the shop opens, whichever comes
 * first. Both events end in InitializeButton, which turns each machine's upgrade point into a
 * screen position, places a copy of the prefab there and hands it the machine. A flag makes later
 * events do nothing, so machines added to the manager afterwards get no button from here.
 */
#include "shop/ui/MachineUpgradeButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CustomerEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/machines/ShopMachineHandler.h"
#include "shop/machines/ShopMachineManager.h"
#include "shop/ui/MachineUpgradeButton.h"

using Brackwell::Utilities::Debuggers::CustomLogger;
using Events::ShopEvents;

namespace UI::Shop {

void MachineUpgradeButtonHandler::Describe(engine::TypeInfo<MachineUpgradeButtonHandler>& t) {
    t.Field("upgradeButtonPrefab", &MachineUpgradeButtonHandler::upgradeButtonPrefab);
}

void MachineUpgradeButtonHandler::Awake() { _cam = engine::Ref<engine::Camera>(engine::Camera::main()); }

// A new game has every machine locked, and no customer orders from a shop
// without a machine, so waiting for the first order alone would never give
// the player a button to unlock the first one: the shop's opening puts them
// up too.
void MachineUpgradeButtonHandler::OnEnable() {
    ::CustomerEvents::OnOrderPlaced.Add(this, &MachineUpgradeButtonHandler::InitializeButton);
    ShopEvents::OnShopOpen.Add(this, &MachineUpgradeButtonHandler::OnShopOpen);
}

void MachineUpgradeButtonHandler::OnDisable() {
    ::CustomerEvents::OnOrderPlaced.Remove(this, &MachineUpgradeButtonHandler::InitializeButton);
    ShopEvents::OnShopOpen.Remove(this, &MachineUpgradeButtonHandler::OnShopOpen);
}

void MachineUpgradeButtonHandler::InitializeButton(Customer* /*customer*/) {
    if (_isInitialized) return;
    // Set before the checks, so a missing prefab or manager is reported once and not tried again
    // on later orders.
    _isInitialized = true;
    auto* manager = ::Shop::Managers::ShopMachineManager::Instance();
    if (!manager || !upgradeButtonPrefab) {
        CustomLogger::LogWarning(this, !upgradeButtonPrefab ? "No upgradeButtonPrefab: the machines get no buttons"
                                                            : "No machine manager in the scene: no machine buttons");
        return;
    }
    // Awake may have run before there was a main camera, so it is looked up again when needed.
    if (!_cam) _cam = engine::Ref<engine::Camera>(engine::Camera::main());
    for (const auto& handler : manager->MachineHandlers()) {
        if (!handler) continue;
        engine::Vector3 at{0.0f, 0.0f, 0.0f};
        if (engine::Transform* point = handler->UpgradePosition(); point && _cam) {
            const engine::Vector3 screen = _cam->WorldToScreenPoint(point->position());
            // Depth is dropped so that the buttons lie at z 0. Without a point or camera the
            // position stays 0, 0, 0.
            at = {screen.x, screen.y, 0.0f};
        } else {
            CustomLogger::LogWarning(this, "\"" + handler->gameObject().name +
                                               "\" has no upgradePosition or the scene no main camera; its button "
                                               "stands at the screen's corner");
        }
        MachineUpgradeButton& button = engine::Instantiate(*upgradeButtonPrefab, at,
                                                           engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), &transform());
        // Comes after the placing because SetMachine reads the button's local x to decide which
        // way its bubble faces.
        button.SetMachine(handler.get());
        _upgradeButtons.emplace_back(&button);
    }
}

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::MachineUpgradeButtonHandler)
