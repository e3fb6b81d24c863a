#include "levels/game/CargoWasteCollider.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTraits.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"

void CargoWasteCollider::Describe(engine::TypeInfo<CargoWasteCollider>& t) {
    t.Base<engine::Behaviour>().Field("_delay", &CargoWasteCollider::_delay);
}

void CargoWasteCollider::Start() {
    _collider = GetComponent<engine::Collider>();
    _isTrigger = _collider && _collider->isTrigger();
    Invoke(&CargoWasteCollider::DelayedReady, _delay);
}

void CargoWasteCollider::OnTriggerEnter(engine::Collider& other) {
    if (!_isTrigger) return;
    OnHit(other.GetComponent<Cargo>());
}

void CargoWasteCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (_isTrigger) return;
    engine::GameObject* other =
        collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    if (other) OnHit(other->GetComponent<Cargo>());
}

void CargoWasteCollider::OnHit(Cargo* cargo) {
    if (!cargo) return;
    if (!_isReady) {
        GameManager* level = GameManager::Instance();
        CargoManager* manager = level ? level->CargoManager() : nullptr;
        cargo->OnSucceeded(manager ? manager->PricePerCargo() : 0);
        cargo->ScaleDownToDisable();
        return;
    }
    cargo->OnWasted(true);
}

ENGINE_COMPONENT(CargoWasteCollider)
