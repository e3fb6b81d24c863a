/*
 * Pays for cargo that enters a trigger. Start caches the price; OnTriggerEnter finds the Cargo on
 * or above the entering collider, lets OnGoal accept or refuse it, then marks it delivered and
 * fires the event. Derived goals can change the decision by overriding OnGoal.
 */
#include "levels/cargo/CargoGoal.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldTraits.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"

void CargoGoal::Describe(engine::TypeInfo<CargoGoal>& t) {
    t.Base<engine::Behaviour>()
        .Field("setAsCargoParent", &CargoGoal::setAsCargoParent)
        .Field("onTriggerEnter", &CargoGoal::onTriggerEnter)
        .Field("onTriggerExit", &CargoGoal::onTriggerExit);
}

void CargoGoal::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    // A kinematic body is not pushed by forces, so cargo hitting the goal cannot move it.
    if (_rigidbody) _rigidbody->SetKinematic(true);
}

void CargoGoal::Start() {
    GameManager* level = GameManager::Instance();
    CargoManager* manager = level ? level->CargoManager() : nullptr;
    _pricePerCargo = manager ? manager->PricePerCargo() : 0;
}

bool CargoGoal::OnGoal(Cargo&) { return true; }

void CargoGoal::OnTriggerEnter(engine::Collider& other) {
    Cargo* cargo = other.GetComponentInParent<Cargo>(true);
    if (!cargo) return;
    engine::Transform& entering = other.transform();
    // Happens before the checks below, so refused and already delivered cargo is adopted too, but
    // only if the collider's transform has no parent.
    if (setAsCargoParent && !entering.parent()) entering.SetParent(&transform().root(), true);
    if (cargo->HasSucceeded()) return;
    if (!OnGoal(*cargo)) return;
    cargo->OnSucceeded(_pricePerCargo);
    onTriggerEnter.Invoke();
}

void CargoGoal::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponentInParent<Cargo>(true)) onTriggerExit.Invoke();
}

ENGINE_COMPONENT(CargoGoal)
