#include "shop/machines/ShopMachineHandler.h"

#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ShopEvents.h"
#include "shop/machines/ShopMachineManager.h"
#include "shop/managers/ShopDataManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Shop::Machines {

using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

void ShopMachineHandler::Describe(engine::TypeInfo<ShopMachineHandler>& type) {
    type.Base<engine::Behaviour>()
        .Field("settings", &ShopMachineHandler::settings)
        .Field("containerDropPoint", &ShopMachineHandler::containerDropPoint)
        .Field("upgradePosition", &ShopMachineHandler::upgradePosition)
        .Field("conveyorDuration", &ShopMachineHandler::conveyorDuration)
        .Field("machineStartDuration", &ShopMachineHandler::machineStartDuration)
        .Field("machineEndDuration", &ShopMachineHandler::machineEndDuration)
        .Field("waitingPosition", &ShopMachineHandler::waitingPosition)
        .Field("operationPosition", &ShopMachineHandler::operationPosition)
        .Operation("Initialize", &ShopMachineHandler::Initialize)
        .Operation("SaveProductCount", &ShopMachineHandler::SaveProductCount);
}

void ShopMachineHandler::OnEnable() {
    ShopEvents::OnShopInactive.Add(this, &ShopMachineHandler::SaveProductCount);
    ShopEvents::OnApplyMachineUpgrade.Add(this, &ShopMachineHandler::OnApplyMachineUpgrade);
    ShopEvents::OnMachineUpgradePurchased.Add(this, &ShopMachineHandler::UpgradeMachine);
}

void ShopMachineHandler::OnDisable() {
    ShopEvents::OnShopInactive.Remove(this, &ShopMachineHandler::SaveProductCount);
    ShopEvents::OnApplyMachineUpgrade.Remove(this, &ShopMachineHandler::OnApplyMachineUpgrade);
    ShopEvents::OnMachineUpgradePurchased.Remove(this, &ShopMachineHandler::UpgradeMachine);
    SaveProductCount();
    _isInitialized = false;
}

void ShopMachineHandler::Start() {
    // The machine-speed total is announced when the shop data loads, which
    // can come before this first frame (the broadcast that unlocks the
    // machine) or before the machine was even bought. Starting from 0 % here
    // would undo a paid upgrade, so the last announced total is taken.
    if (_machineTimeAnnounced) return;
    Managers::ShopMachineManager* manager = Managers::ShopMachineManager::Instance();
    SetMachineTime(manager ? manager->MachineUpgrades() : 0.0f);
}

// The shop's stock must survive the player leaving the game from the shop
// itself, not only a trip to a cargo level.
void ShopMachineHandler::OnApplicationPause(bool paused) {
    if (paused) SaveProductCount();
}

void ShopMachineHandler::OnApplicationQuit() { SaveProductCount(); }

int ShopMachineHandler::Capacity() const { return settings ? std::max(1, settings->containerCapacity) : 1; }

void ShopMachineHandler::Initialize() {
    if (_isInitialized) return;
    MachineSettings* machine = settings.get();
    if (!machine) {
        CustomLogger::LogWarning(this, "No settings assigned: the machine cannot be initialized");
        return;
    }
    Managers::ShopDataManager* data = Managers::ShopDataManager::Instance();
    if (!data) return;
    _isInitialized = true;
    if (machine->containerCapacity < 1)
        CustomLogger::LogWarning(this, fmt::format("{}: containerCapacity {} is below 1; a crate takes 1 product",
                                                   machine->path(), machine->containerCapacity));
    _shopDataManager = engine::Ref<Managers::ShopDataManager>(data);
    currentLevel = data->GetMachineLevel(machine);
    _maxProductCount = data->GetMaxProductCount(machine);
    SetUpgradableValues();
    SetInitialProductCount();
    OnInitialize.Raise(machine, _productCount);
    SetStockProgress();
    _isAvailable = _productCount > 0;
    CustomLogger::Log(this, fmt::format("Initialized. Product Count = {}", _productCount));
}

void ShopMachineHandler::SetUpgradableValues() {
    const MachineSettings* machine = settings.get();
    if (!machine) return;
    // Single precision throughout, multiplied in this order, then truncated.
    const float growth = static_cast<float>(
        std::pow(static_cast<double>(machine->priceMultiplier), static_cast<double>(currentLevel - 1)));
    const float price = growth * static_cast<float>(machine->basePrice) * static_cast<float>(machine->containerCapacity);
    _productPrice = static_cast<int>(price);
}

void ShopMachineHandler::SetInitialProductCount() {
    _productCount = _shopDataManager ? _shopDataManager->GetProductCount(settings.get()) : 0;
    if (_productCount <= 0) _isAvailable = false;
}

void ShopMachineHandler::SetStockProgress() {
    // A maximum of 0 (a designer mistake) reads as full while stock is left.
    if (_maxProductCount > 0) _stockPercentage = static_cast<float>(_productCount) / static_cast<float>(_maxProductCount);
    else _stockPercentage = _productCount > 0 ? 1.0f : 0.0f;
    ShopEvents::SetStockProgress(settings.get(), _stockPercentage);
}

void ShopMachineHandler::OnApplyMachineUpgrade(float machineUpgrades) {
    _machineTimeAnnounced = true;
    SetMachineTime(machineUpgrades);
}

void ShopMachineHandler::SetMachineTime(float machineUpgrades) {
    float factor = machineUpgrades / 100.0f + 1.0f;
    if (!(factor > 0.0f)) {
        CustomLogger::LogWarning(this, fmt::format("A machine speed of {} % is not possible; using 0 %", machineUpgrades));
        factor = 1.0f;
    }
    const float conveyor = conveyorDuration / factor;
    const float start = machineStartDuration / factor;
    const float end = machineEndDuration / factor;
    _machineTimePerProduct = conveyor * 0.55f + (start + end);
    OnSetMachineTime.Raise(conveyor, start, end);
}

float ShopMachineHandler::GetMachineTime() const {
    return _machineTimePerProduct * static_cast<float>(std::min(_productCount, Capacity()));
}

void ShopMachineHandler::StartMachine(std::function<void()> onStop) {
    _isAvailable = false;
    OnStartMachine.Raise();
    NextCargo();
    // Stored after the first step: a stop inside it (a crate already full
    // from an interrupted cycle) answers the worker of that cycle.
    onMachineStop = std::move(onStop);
}

void ShopMachineHandler::NextCargo() {
    if (!_isInitialized) return;
    if (_count < Capacity() && _productCount > 0) {
        _productCount -= 1;
        OnProductScanned.Raise();
        SetStockProgress();
        _count += 1;
    } else {
        StopMachine();
    }
}

void ShopMachineHandler::StopMachine() {
    // A filled crate's products are gone from the stock for good: saved now,
    // so a game that ends without its quit path (a crash, a power cut) finds
    // the stock it sold, not the stock it had when the shop opened.
    const bool used = _count > 0;
    _count = 0;
    _isAvailable = _productCount > 0;
    if (used) SaveProductCount();
    // A copy: the callback may start the next cycle, which replaces it.
    if (std::function<void()> callback = onMachineStop) callback();
}

void ShopMachineHandler::UpgradeMachine(MachineSettings* upgraded, int newLevel) {
    if (!upgraded || upgraded != settings.get()) return;
    currentLevel = newLevel;
    SetUpgradableValues();
}

void ShopMachineHandler::SaveProductCount() {
    if (_isInitialized) ShopEvents::SetProductCount(settings.get(), _productCount);
}

}  // namespace Shop::Machines

ENGINE_COMPONENT(Shop::Machines::ShopMachineHandler)
