/*
 * Drives a customer's visit as a chain of walks over the target list, where _targetIndex says
 * which waypoint is next and each walk's callback starts the following one. Init stores the
 * targets, dresses the customer and calls Enter, which walks to target 0; Arrive then goes on to
 * target 1, where the chain pauses. It resumes only through PlaceOrder and then ReceiveOrder,
 * whose state calls Leave for target 2, and Exit takes target 3. Three flags keep the order of
 * these steps, and CustomerEvents reports them to the rest of the shop.
 */
#include "shop/actors/Customer.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CustomerEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/actors/CustomerStates.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/ui/CustomerHUD.h"

#include <algorithm>
#include <array>
#include <string>

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace engine {
template <>
struct EnumNames<Shop::Actors::Customers::Base::CustomerType> {
    // The order follows the enum's values: Normal is 0, VIP 1 and Special 2.
    static constexpr std::array<const char*, 3> names{"Normal", "VIP", "Special"};
};
}  // namespace engine

namespace Shop::Actors::Customers::Base {

void Customer::Describe(engine::TypeInfo<Customer>& t) {
    t.Base<ActorBase>()
        .Field("customerType", &Customer::type)
        .Operation("PlaceOrder", &Customer::PlaceOrder)
        .Operation("ReceiveOrder", &Customer::ReceiveOrder);
}

std::vector<engine::Transform*> Customer::Targets() const {
    std::vector<engine::Transform*> out;
    for (const auto& t : _targets) out.push_back(t.get());
    return out;
}

void Customer::Awake() {
    ActorBase::Awake();
    _hud = GetComponentInChildren<UI::CustomerHUD>(true);
    _setRandomizers.clear();
    for (Utilities::MaterialSetRandomizer* r : GetComponentsInChildren<Utilities::MaterialSetRandomizer>(true))
        _setRandomizers.emplace_back(r);
    // The outfit has two slots; a template with more randomizers is dressed
    // on its first two and the rest keep the template's look.
    if (_setRandomizers.size() > _materialPresetGroups.size())
        CustomLogger::LogWarning(this, "\"" + gameObject().name + "\" has " + std::to_string(_setRandomizers.size()) +
                                           " material set randomizers; only the first " +
                                           std::to_string(_materialPresetGroups.size()) + " are dressed.");
}

void Customer::OnEnable() {
    ActorBase::OnEnable();
    ::Events::ShopEvents::OnApplyCustomerMovementUpgrade.Add(this, &Customer::SetUpgradedMovementSpeed);
}

void Customer::OnDisable() {
    ActorBase::OnDisable();
    ::Events::ShopEvents::OnApplyCustomerMovementUpgrade.Remove(this, &Customer::SetUpgradedMovementSpeed);
}

void Customer::Start() {
    ActorBase::Start();
    const Managers::ShopUpgradesManager* upgrades = Managers::ShopUpgradesManager::Instance();
    // Picks up upgrades bought before this customer existed, because the event only announces
    // later ones. With a base of 2 and a total of 25 the speed is 2 + 25 * 2 / 100 = 2.5; without
    // a manager it stays at 2.
    const float total = upgrades ? upgrades->TotalCustomerMovementUpgrades() : 0.0f;
    SetMovementSpeed(baseMovementSpeed + total * baseMovementSpeed / 100.0f);
}

void Customer::Init(ShopMachineSettings* machineSettings, const Outfit& materialPresetGroups,
                    const std::vector<engine::Transform*>& targets) {
    _machineSettings = machineSettings;
    _targets.clear();
    for (engine::Transform* t : targets) _targets.emplace_back(t);
    _hasArrived = _hasPlacedOrder = _hasReceivedOrder = false;

    // The smaller count keeps both indexes in range: three randomizers and two slots dress two, a
    // single randomizer leaves slot 1 untouched.
    const size_t dressed = std::min(_setRandomizers.size(), _materialPresetGroups.size());
    for (size_t i = 0; i < dressed; ++i) {
        Utilities::MaterialSetRandomizer* randomizer = _setRandomizers[i].get();
        if (!randomizer) continue;
        // A look given by the caller wins; an empty slot draws a random one.
        const Utilities::MaterialPresetGroup* group =
            materialPresetGroups[i] ? &*materialPresetGroups[i] : randomizer->RandomizeMaterials();
        // A randomizer with no looks has already said so; it keeps its own.
        if (!group) {
            _materialPresetGroups[i].reset();
            continue;
        }
        // Keeps a copy of what is really worn, random picks included, so MaterialPresetGroups()
        // can report it.
        _materialPresetGroups[i] = *group;
        randomizer->SetMaterialPresetGroup(group);
    }
    Enter();
}

engine::Transform* Customer::GetTarget() {
    // Looked up anew on each call. With four targets the indexes 0 to 3 give a waypoint and 4
    // gives null.
    _currentTarget = (_targetIndex >= 0 && _targetIndex < static_cast<int>(_targets.size()))
                         ? _targets[static_cast<size_t>(_targetIndex)].get()
                         : nullptr;
    return _currentTarget.get();
}

void Customer::SetUpgradedMovementSpeed(float moveSpeedUpgrades) {
    // Starts from the base speed, so a new total replaces the old one and does not compound: base
    // 2 with 50 gives 3, however often it is called.
    SetMovementSpeed(baseMovementSpeed + baseMovementSpeed * moveSpeedUpgrades / 100.0f);
}

void Customer::Enter() {
    CustomerEvents::OnGet.Raise();
    Move(GetTarget(), [this] { Arrive(); });
}

void Customer::Arrive() {
    ++_targetIndex;
    engine::Transform* orderPoint = GetTarget();
    // Standing under the order point, the customer moves with the desk.
    if (orderPoint) transform().SetParent(orderPoint, true);
    Move(orderPoint, [this] { OnArrived(); });
}

void Customer::OnArrived() {
    // The customer is now a child of the order point, so a zero local position puts it exactly
    // there, wherever within the stopping distance the walk ended.
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    _hasArrived = true;
    CustomerEvents::OnArrived.Raise(this);
}

void Customer::PlaceOrder() {
    // Calls that come too early or twice are ignored, as is an order without a product to show.
    if (!_hasArrived || _hasPlacedOrder || _hasReceivedOrder || !_machineSettings) return;
    // Set before the event, so a handler that calls PlaceOrder again is turned away by the check
    // above.
    _hasPlacedOrder = true;
    CustomerEvents::OnOrderPlaced.Raise(this);
    SetState(std::make_shared<States::OrderPlacedState>(this, _hud.get(), _machineSettings.get()));
}

void Customer::ReceiveOrder() {
    if (!_hasPlacedOrder || _hasReceivedOrder) return;
    _hasReceivedOrder = true;
    CustomerEvents::OnOrderReceived.Raise(this);
    SetState(std::make_shared<States::OrderReceivedState>(this, _hud.get(), type));
}

void Customer::Leave() {
    engine::Transform& top = transform().root();
    // Lets go of the order point, so the customer no longer follows it. A root cannot be its own
    // parent, hence the check.
    if (&top != &transform()) transform().SetParent(&top, true);
    ++_targetIndex;
    Move(GetTarget(), [this] { Exit(); });
}

void Customer::Exit() {
    ++_targetIndex;
    Move(GetTarget(), [this] { OnExitCompleted(); });
}

void Customer::OnExitCompleted() {
    CustomerEvents::OnRelease.Raise();
    gameObject().SetActive(false);
}

}  // namespace Shop::Actors::Customers::Base

ENGINE_COMPONENT(Shop::Actors::Customers::Base::Customer)
