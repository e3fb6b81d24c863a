/*
 * Counts delivered cargo, pays for each one and reports the total to the shop after the level is
 * completed. Start makes the collider a trigger and creates the holder object; OnReady fetches the
 * price; OnTriggerEnter moves entering objects to the holder and counts new deliveries. Completion
 * leads, two seconds later, to AddProductCount.
 */
#include "levels/cargo/MoneyProgressCounter.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldTraits.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"

using Brackwell::Events::LevelEvents;

void MoneyProgressCounter::Describe(engine::TypeInfo<MoneyProgressCounter>& t) {
    t.Base<engine::Behaviour>().Operation("AddProductCount", &MoneyProgressCounter::AddProductCount);
}

void MoneyProgressCounter::OnEnable() {
    LevelEvents::OnCompleted.Add(this, &MoneyProgressCounter::OnCompleted);
    // This listener stays when the component is disabled, so the flag keeps a later enable from
    // adding it twice.
    if (!_readyAdded) {
        _readyAdded = true;
        if (GameManager* level = GameManager::Instance()) level->OnReadyEvent.Add(this, &MoneyProgressCounter::OnReady);
    }
}

void MoneyProgressCounter::OnDisable() { LevelEvents::OnCompleted.Remove(this, &MoneyProgressCounter::OnCompleted); }

void MoneyProgressCounter::Start() {
    if (auto* c = GetComponent<engine::Collider>()) c->SetTrigger(true);
    auto& parent = engine::GameObject::Create("Goal_Cargo_Parent");
    GameManager* level = GameManager::Instance();
    CargoManager* manager = level ? level->CargoManager() : nullptr;
    if (manager) parent.transform().SetParent(&manager->transform(), true);
    _cargoParent = &parent.transform();
}

void MoneyProgressCounter::OnReady() {
    GameManager* level = GameManager::Instance();
    CargoManager* manager = level ? level->CargoManager() : nullptr;
    _pricePerCargo = manager ? manager->PricePerCargo() : 0;
}

void MoneyProgressCounter::OnTriggerEnter(engine::Collider& other) {
    engine::Transform& entering = other.transform();
    // Objects with a parent are ignored; since arrivals get the holder as parent, coming in again
    // does nothing.
    if (entering.parent()) return;
    if (_cargoParent) entering.SetParent(_cargoParent.get(), true);
    Cargo* cargo = other.GetComponent<Cargo>();
    // Already delivered cargo still moves to the holder but is not counted or paid again.
    if (!cargo || cargo->HasSucceeded()) return;
    cargo->OnSucceeded(_pricePerCargo);
    ++_count;
}

// The count is read when the wait ends, so cargo arriving in between is included.
void MoneyProgressCounter::OnCompleted() { Invoke(&MoneyProgressCounter::AddProductCount, 2.0f); }

void MoneyProgressCounter::AddProductCount() { Events::ShopEvents::AddProductCount(_count); }

ENGINE_COMPONENT(MoneyProgressCounter)
