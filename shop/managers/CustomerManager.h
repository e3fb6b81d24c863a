#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/data/ShopMachineSettings.h"
#include "shop/actors/Customer.h"
#include "shop/machines/ShopMachineHandler.h"
#include "shop/managers/FrontDesk.h"

#include <vector>

class ShopInfoSettings;

namespace Shop::Managers {

class CustomerVIPManager;
class ShopInfoManager;

// Brings customers in on a timer while the shop has room, a free place at the
// desk and an orderable machine, calls a VIP in every few customers, and
// keeps the queue of arrived customers the workers take their orders from.
class CustomerManager : public engine::Behaviour {
public:
    using Customer = Actors::Customers::Base::Customer;
    using ShopMachineSettings = Products::Base::ShopMachineSettings;
    using Outfit = Customer::Outfit;

    // A customer's order as one record; nothing makes one yet.
    class CustomerData {
    public:
        CustomerData(ShopMachineSettings* machineSettings, int arrivalPointIndex, Outfit materialPresetGroups)
            : _machineSettings(machineSettings),
              _arrivalPointIndex(arrivalPointIndex),
              _materialPresetGroups(std::move(materialPresetGroups)) {}
        ShopMachineSettings* MachineSettings() const { return _machineSettings.get(); }
        int ArrivalPointIndex() const { return _arrivalPointIndex; }
        const Outfit& MaterialPresetGroups() const { return _materialPresetGroups; }

    private:
        engine::Ref<ShopMachineSettings> _machineSettings;
        int _arrivalPointIndex;
        Outfit _materialPresetGroups;
    };

    // Designer-set.
    std::vector<engine::Ref<ShopMachineSettings>> machineSettings;

    static void Describe(engine::TypeInfo<CustomerManager>& type);

    // Arrived customers no worker has taken yet, oldest first; and arrived
    // customers whose order has not been received. Shared by every manager
    // of one game; a new game starts them empty.
    static std::vector<engine::Ref<Customer>>& AvailableCustomers();
    static std::vector<engine::Ref<Customer>>& CurrentCustomers();

    int CurrentMaxCapacity() const { return _currentMaxCapacity; }
    float CurrentInterval() const { return _currentInterval; }
    int CurrentCount() const { return _currentCount; }
    int TotalSpawnCount() const { return _totalSpawnCount; }
    int SpawnVIPCount() const { return _spawnVIPCount; }
    bool IsSpawning() const { return _spawnLoop.IsRunning(); }

    void StartCustomerSpawn();
    void SpawnCustomer(ShopMachineSettings* settings, const Outfit& materialGroup, bool atFrontDesk);
    bool IsLowInStock(float percentage) const;
    std::vector<engine::Transform*> CreateWayPoints(Customer* customer, bool atFrontDesk);
    engine::GameObject* GetCustomerPrefab() const;

    void SetMachineSettings(const std::vector<ShopMachineSettings*>& settings);
    void AddMachineSettings(ShopMachineSettings* settings, int level);
    void Initialize();
    void SetUpgradedCustomerCount(int additionalCustomer);
    void OnCustomerArrival(Customer* customer);
    void OnWorkerAssigned(Customer* customer);
    void OnCustomerOrderReceived(Customer* customer);
    void OnCustomerReleased();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine SpawnLoop();
    ShopInfoSettings* Info() const;

    int _currentMaxCapacity = 3;
    float _currentInterval = 10.0f;
    int _currentCount = 0;
    int _totalSpawnCount = 0;
    int _spawnVIPCount = 0;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<FrontDesk> _frontDesk;
    engine::Ref<CustomerVIPManager> _vipManager;
    std::vector<engine::Ref<Machines::ShopMachineHandler>> _machineHandlers;
    engine::Ref<ShopInfoManager> _shopInfoManager;
    engine::RoutineHandle _spawnLoop;
};

}  // namespace Shop::Managers
