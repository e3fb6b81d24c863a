/*
 * Runs the flow of customers through the shop. Opening the shop starts SpawnLoop, which calls
 * SpawnCustomer at each interval; a call brings in one customer, hands over to the VIP manager, or
 * gives up until the next turn. Customers that come in are counted against the capacity until
 * their release event. Separately, the arrival, worker and order events move customers through two
 * static lists. The machines on offer come from the announcement, the saved data and purchases.
 */
#include "shop/managers/CustomerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CustomerEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/managers/CustomerVIPManager.h"
#include "shop/managers/ShopDataManager.h"
#include "shop/managers/ShopInfoManager.h"

#include <algorithm>

namespace Shop::Managers {

using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

namespace {

using CustomerList = std::vector<engine::Ref<CustomerManager::Customer>>;

// The lists live in functions, so they are built on first use, and they outlive any one manager.
// The run-state block at the end of the file empties them.
CustomerList& availableList() {
    static CustomerList list;
    return list;
}
CustomerList& currentList() {
    static CustomerList list;
    return list;
}

bool contains(const CustomerList& list, const CustomerManager::Customer* customer) {
    return std::any_of(list.begin(), list.end(), [customer](const auto& c) { return c.get() == customer; });
}

}  // namespace

std::vector<engine::Ref<CustomerManager::Customer>>& CustomerManager::AvailableCustomers() { return availableList(); }
std::vector<engine::Ref<CustomerManager::Customer>>& CustomerManager::CurrentCustomers() { return currentList(); }

void CustomerManager::Describe(engine::TypeInfo<CustomerManager>& type) {
    type.Base<engine::Behaviour>()
        .Field("machineSettings", &CustomerManager::machineSettings)
        .Operation("StartCustomerSpawn", &CustomerManager::StartCustomerSpawn)
        .Operation("Initialize", &CustomerManager::Initialize)
        .Operation("OnCustomerReleased", &CustomerManager::OnCustomerReleased);
}

void CustomerManager::Awake() {
    _frontDesk = engine::Ref<FrontDesk>(GetComponentInChildren<FrontDesk>(true));
    if (!_frontDesk) CustomLogger::LogWarning(this, "No front desk among the children: no customer can come in");
    _vipManager = engine::Ref<CustomerVIPManager>(GetComponent<CustomerVIPManager>());
    _machineHandlers.clear();
    for (Machines::ShopMachineHandler* handler : engine::FindObjectsOfType<Machines::ShopMachineHandler>())
        _machineHandlers.emplace_back(handler);
    _shopInfoManager = engine::Ref<ShopInfoManager>(ShopInfoManager::Instance());
}

void CustomerManager::OnEnable() {
    ShopEvents::OnInitializeMachineSettings.Add(this, &CustomerManager::SetMachineSettings);
    ShopEvents::OnShopDataLoaded.Add(this, &CustomerManager::Initialize);
    ShopEvents::OnShopOpen.Add(this, &CustomerManager::StartCustomerSpawn);
    ShopEvents::OnMachineUpgradePurchased.Add(this, &CustomerManager::AddMachineSettings);
    CustomerEvents::OnArrived.Add(this, &CustomerManager::OnCustomerArrival);
    CustomerEvents::OnWorkerAssigned.Add(this, &CustomerManager::OnWorkerAssigned);
    CustomerEvents::OnOrderReceived.Add(this, &CustomerManager::OnCustomerOrderReceived);
    CustomerEvents::OnRelease.Add(this, &CustomerManager::OnCustomerReleased);
    ShopEvents::OnApplyAdditionalCustomerUpgrade.Add(this, &CustomerManager::SetUpgradedCustomerCount);
}

void CustomerManager::OnDisable() {
    ShopEvents::OnInitializeMachineSettings.Remove(this, &CustomerManager::SetMachineSettings);
    ShopEvents::OnShopDataLoaded.Remove(this, &CustomerManager::Initialize);
    ShopEvents::OnShopOpen.Remove(this, &CustomerManager::StartCustomerSpawn);
    ShopEvents::OnMachineUpgradePurchased.Remove(this, &CustomerManager::AddMachineSettings);
    CustomerEvents::OnArrived.Remove(this, &CustomerManager::OnCustomerArrival);
    CustomerEvents::OnWorkerAssigned.Remove(this, &CustomerManager::OnWorkerAssigned);
    CustomerEvents::OnOrderReceived.Remove(this, &CustomerManager::OnCustomerOrderReceived);
    CustomerEvents::OnRelease.Remove(this, &CustomerManager::OnCustomerReleased);
    ShopEvents::OnApplyAdditionalCustomerUpgrade.Remove(this, &CustomerManager::SetUpgradedCustomerCount);
    // Without this a disabled manager would still count as spawning, and StartCustomerSpawn would
    // refuse to begin a new loop after the next enable.
    StopRoutine(_spawnLoop);
    _spawnLoop = {};
}

// Falls back to the current instance when none was there at Awake or the cached one is gone. The
// result can still be null, so callers check it.
ShopInfoSettings* CustomerManager::Info() const {
    ShopInfoManager* manager = _shopInfoManager ? _shopInfoManager.get() : ShopInfoManager::Instance();
    return manager ? manager->Info() : nullptr;
}

void CustomerManager::StartCustomerSpawn() {
    // The shop opens again after every trip, and the intro card may open it
    // once more: one loop a visit, or customers would come twice as fast.
    if (_spawnLoop.IsRunning()) return;
    _spawnLoop = StartRoutine(SpawnLoop());
}

engine::Routine CustomerManager::SpawnLoop() {
    ShopInfoSettings* info = Info();
    co_await engine::WaitForSeconds(info ? info->CustomerSpawnDelay() : 0.0f);
    for (;;) {
        info = Info();
        // The total rises only when a customer really comes in, so a failed first attempt leaves
        // the onboarding placement for the next one.
        bool atFrontDesk = info && info->IsForOnboarding() && _totalSpawnCount == 0;
        SpawnCustomer(nullptr, Outfit{}, atFrontDesk);
        // Upgrades can bring the interval to 0 or below. Waiting a frame in that case keeps the
        // endless loop yielding instead of hanging the game.
        if (_currentInterval > 0.0f)
            co_await engine::WaitForSeconds(_currentInterval);
        else
            co_await engine::NextFrame();
    }
}

// The checks run before anything is created, so an early return leaves no stray customer and the
// loop simply tries again. Null settings mean a random machine from the list.
void CustomerManager::SpawnCustomer(ShopMachineSettings* settings, const Outfit& materialGroup, bool atFrontDesk) {
    if (_currentCount >= _currentMaxCapacity) {
        CustomLogger::Log(this, "Has reached max capacity");
        return;
    }
    FrontDesk* desk = _frontDesk.get();
    if (ArrivalOrderPoint* middle = desk ? desk->MiddleArrivalPoint() : nullptr) {
        ActorBase* vip = _vipManager ? _vipManager->CurrentVIP() : nullptr;
        middle->SetVIPCustomer(middle->IsAvailable() ? vip : nullptr);
    }
    engine::Transform* places = desk ? desk->arrivalOrderPointsParent.get() : nullptr;
    if (!places || places->childCount() == 0) {
        // A desk without places would read as a full desk for ever.
        CustomLogger::LogWarning(this, "The front desk has no arrival points: no customer can come in");
        return;
    }
    if (!desk->IsAvailable()) {
        CustomLogger::Log(this, "All arrival points are occupied");
        return;
    }
    if (machineSettings.empty()) {
        CustomLogger::Log(this, "No Active Machine");
        return;
    }
    ShopInfoSettings* info = Info();
    // Once enough customers have come since the last VIP call, this turn calls the VIP instead of
    // a customer. While stock is low the count is kept, so the VIP is called on the first turn
    // that reaches this point with enough stock. The setting is a percentage and the handlers
    // report fractions: 20 becomes 0.2.
    if (info && _spawnVIPCount >= info->CustomerCountRequirement() &&
        !IsLowInStock(info->StockPercentageRequirement() / 100.0f)) {
        if (_vipManager) _vipManager->SpawnVIPCustomer();
        _spawnVIPCount = 0;
        return;
    }
    engine::GameObject* prefab = GetCustomerPrefab();
    if (!prefab || !prefab->GetComponent<Customer>()) {
        CustomLogger::LogWarning(this, "The shop's customer template is missing or has no Customer");
        return;
    }
    engine::Transform* door = desk->GetEntryExitPoint();
    if (!door || door->childCount() == 0) {
        CustomLogger::LogWarning(this, "The front desk has no door with a way out: no customer can come in");
        return;
    }
    engine::GameObject& go = engine::Instantiate(*prefab, &transform());
    Customer* customer = go.GetComponent<Customer>();
    // CreateWayPoints reads the door from this field, so it has to be set first.
    _spawnPoint = engine::Ref<engine::Transform>(door);
    int index = engine::Random::Range(0, static_cast<int>(machineSettings.size()));
    ShopMachineSettings* ordered = settings ? settings : machineSettings[index].get();
    std::vector<engine::Transform*> wayPoints = CreateWayPoints(customer, atFrontDesk);
    // The new object is removed before any counter moves, so a failed spawn takes up no capacity.
    if (wayPoints.empty()) {
        engine::Destroy(&go);
        return;
    }
    customer->Init(ordered, materialGroup, wayPoints);
    // These three part ways later: a release lowers the current count, a VIP call resets the VIP
    // count, and the total keeps growing.
    ++_currentCount;
    ++_totalSpawnCount;
    ++_spawnVIPCount;
}

// Stock is low only when every live machine is below the limit. With a limit of 0.2, machines at
// 0.1 and 0.5 give false, and so does one at exactly 0.2. With no machines at all the answer is
// also false.
bool CustomerManager::IsLowInStock(float percentage) const {
    bool any = false;
    for (const auto& handler : _machineHandlers) {
        if (!handler) continue;
        any = true;
        if (!(handler->StockPercentage() < percentage)) return false;
    }
    return any;
}

// Builds the customer's route and sets its starting position. An empty result means failure, and
// the caller must then destroy the customer.
std::vector<engine::Transform*> CustomerManager::CreateWayPoints(Customer* customer, bool atFrontDesk) {
    FrontDesk* desk = _frontDesk.get();
    ArrivalOrderPoint* point = desk ? desk->GetArrivalPoint(customer) : nullptr;
    engine::Transform* door = _spawnPoint.get();
    if (!point || !door || !point->OrderPoint() || !point->LeavePoint() || door->childCount() == 0) {
        // The desk may already have given this customer the place, so it is handed back, or it
        // would stay occupied by someone who never comes.
        if (point) point->RemoveCustomer(customer);
        CustomLogger::LogWarning(this, "The desk's place or the door lacks its points: the customer has no way");
        return {};
    }
    customer->transform().SetPosition(atFrontDesk ? point->LeavePoint()->position() : door->position());
    // Both cases return four stops: the place, the order point, the leave point and the way out. A
    // customer starting at the desk gets the order point twice, which keeps the later stops at the
    // same indexes.
    return {atFrontDesk ? point->OrderPoint() : &point->transform(), point->OrderPoint(), point->LeavePoint(),
            door->GetChild(0)};
}

engine::GameObject* CustomerManager::GetCustomerPrefab() const {
    ShopInfoSettings* info = Info();
    return info ? info->CustomerPrefab() : nullptr;
}

// Offers just the first announced machine, so there is something to order before any saved machine
// is active.
void CustomerManager::SetMachineSettings(const std::vector<ShopMachineSettings*>& settings) {
    if (!settings.empty()) AddMachineSettings(settings.front(), 0);
}

void CustomerManager::AddMachineSettings(ShopMachineSettings* settings, int) {
    if (!settings) return;
    // The same machine can come from the announcement, the saved data and a purchase; a second
    // entry would make it likelier to be picked.
    for (const auto& s : machineSettings)
        if (s.get() == settings) return;
    machineSettings.emplace_back(settings);
}

void CustomerManager::Initialize() {
    ShopDataManager* data = ShopDataManager::Instance();
    if (!data) return;
    std::vector<ShopMachineSettings*> active = data->GetActiveMachines();
    // With nothing active the list is left alone, which keeps the announced first machine on
    // offer.
    if (active.empty()) return;
    machineSettings.clear();
    for (ShopMachineSettings* s : active) machineSettings.emplace_back(s);
}

// Each extra customer adds one to the capacity and takes two seconds off the interval. From a
// capacity of 3 and an interval of 10, two extra give 5 and 6 seconds. A wait already running
// keeps its old length.
void CustomerManager::SetUpgradedCustomerCount(int additionalCustomer) {
    ShopInfoSettings* info = Info();
    if (!info) return;
    _currentMaxCapacity = info->CustomerInitialCapacity() + additionalCustomer;
    _currentInterval = info->CustomerSpawnInterval() - 2.0f * static_cast<float>(additionalCustomer);
    if (_frontDesk) _frontDesk->SetArrivalPointsCount(_currentMaxCapacity);
}

void CustomerManager::OnCustomerArrival(Customer* customer) {
    // Checking both lists also stops a customer whom a worker has already taken from queueing
    // again before the order is received.
    if (!customer || contains(availableList(), customer) || contains(currentList(), customer)) return;
    availableList().emplace_back(customer);
    currentList().emplace_back(customer);
}

void CustomerManager::OnWorkerAssigned(Customer* customer) { erase(availableList(), customer); }

void CustomerManager::OnCustomerOrderReceived(Customer* customer) { erase(currentList(), customer); }

// Clamped at 0, so a surplus release cannot create room beyond the capacity.
void CustomerManager::OnCustomerReleased() { _currentCount = std::max(0, _currentCount - 1); }

}  // namespace Shop::Managers

ENGINE_COMPONENT(Shop::Managers::CustomerManager)
ENGINE_RUN_STATE([] {
    Shop::Managers::CustomerManager::AvailableCustomers().clear();
    Shop::Managers::CustomerManager::CurrentCustomers().clear();
})
