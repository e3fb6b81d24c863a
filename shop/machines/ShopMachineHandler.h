#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/data/ShopMachineSettings.h"

#include <cstddef>
#include <functional>

namespace Shop::Managers {
class ShopDataManager;
}
namespace Shop::Actors::Workers::Base {
class Worker;
}

namespace Shop::Machines {

// A machine's state and its operate cycle: level, stock, maximum stock, crate
// price and time per product; whether a worker may start it; one unit of
// stock turned into one product per step while a worker waits with a crate.
// It moves nothing itself: its conveyor and body (its parts, which listen to
// the four lists below) pace each product and call NextCargo back.
class ShopMachineHandler : public engine::Behaviour {
public:
    using MachineSettings = Products::Base::ShopMachineSettings;
    using WorkerType = Actors::Workers::Base::Worker;

    // Designer-set.
    engine::Ref<MachineSettings> settings;
    engine::Ref<engine::Transform> containerDropPoint;
    engine::Ref<engine::Transform> upgradePosition;
    float conveyorDuration = 0.3f;
    float machineStartDuration = 0.2f;
    float machineEndDuration = 0.2f;
    // The workers' standing points: the objects carrying their markers.
    engine::Ref<engine::Transform> waitingPosition;
    engine::Ref<engine::Transform> operationPosition;

    int currentLevel = 1;

    engine::Event<MachineSettings*, int> OnInitialize;          // settings, stock
    engine::Event<> OnStartMachine;                             // nothing listens
    engine::Event<> OnProductScanned;                           // a unit of stock was taken
    engine::Event<float, float, float> OnSetMachineTime;        // conveyor, start, end durations

    bool IsInitialized() const { return _isInitialized; }
    MachineSettings* ShopMachineSettings() const { return settings.get(); }
    float StockPercentage() const { return _stockPercentage; }
    int ProductPrice() const { return _productPrice * _priceMultiplier; }
    engine::Transform* ContainerDropPoint() const { return containerDropPoint.get(); }
    engine::Transform* UpgradePosition() const { return upgradePosition.get(); }
    bool IsAvailable() const { return _isAvailable; }
    engine::Transform* WaitingPosition() const { return waitingPosition.get(); }
    engine::Transform* OperationPosition() const { return operationPosition.get(); }
    int ProductCount() const { return _productCount; }
    int MaxProductCount() const { return _maxProductCount; }
    int Count() const { return _count; }
    float MachineTimePerProduct() const { return _machineTimePerProduct; }

    // The worker holding the machine (the type is the shop's workers').
    template <class W = WorkerType>
    W* Worker() const {
        return dynamic_cast<W*>(_worker.get());
    }
    template <class W>
    void OccupyMachine(W* worker) {
        _worker = engine::Ref<engine::Object>(static_cast<engine::Object*>(worker));
    }
    void OccupyMachine(std::nullptr_t) { _worker.Reset(); }

    // Reads the record and gets the machine ready; once per enable period.
    void Initialize();
    void StartMachine(std::function<void()> onMachineStop);
    void NextCargo();
    void StopMachine();
    void SetAvailability(bool available) { _isAvailable = available; }
    // Durations for a machine-speed total in percent, always from the
    // designer's base durations.
    void SetMachineTime(float machineUpgrades);
    // Expected duration of the next crate.
    float GetMachineTime() const;
    void UpgradeMachine(MachineSettings* upgraded, int newLevel);
    void SaveProductCount();

    static void Describe(engine::TypeInfo<ShopMachineHandler>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnApplyMachineUpgrade(float machineUpgrades);
    void SetUpgradableValues();
    void SetInitialProductCount();
    void SetStockProgress();
    // containerCapacity, at least 1: a crate of 0 would stop every cycle
    // before it starts and leave its worker waiting.
    int Capacity() const;

    int _productCount = 50;
    int _maxProductCount = 50;
    float _stockPercentage = 0.0f;
    int _productPrice = 0;
    int _priceMultiplier = 1;
    float _machineTimePerProduct = 0.0f;
    bool _isAvailable = true;
    engine::Ref<engine::Object> _worker;
    bool _isInitialized = false;
    int _count = 0;
    engine::Ref<Managers::ShopDataManager> _shopDataManager;
    std::function<void()> onMachineStop;
    bool _machineTimeAnnounced = false;
};

}  // namespace Shop::Machines
