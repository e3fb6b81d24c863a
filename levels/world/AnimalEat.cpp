/*
 * Keeps a list of the edibles inside the trigger and runs one eating routine over it at a time.
 * Entering cargo is added and starts the routine if none is running; leaving cargo is taken off.
 * The list can change during each of the routine's waits, so it checks the size and picks the
 * nearest edible afresh for every bite.
 */
#include "levels/world/AnimalEat.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTraits.h"
#include "levels/world/AnimalAnimationHandler.h"
#include "levels/world/CargoEdible.h"

#include <algorithm>

namespace Animals {

void AnimalEat::Describe(engine::TypeInfo<AnimalEat>& t) {
    t.Base<engine::Behaviour>()
        .Field("eatDelay", &AnimalEat::eatDelay)
        .Field("eatDuration", &AnimalEat::eatDuration)
        .Field("repositionToMouth", &AnimalEat::repositionToMouth)
        .Field("mouth", &AnimalEat::mouth)
        .Field("resetRotation", &AnimalEat::resetRotation)
        .Field("cargoEdibles", &AnimalEat::cargoEdibles);
}

void AnimalEat::Awake() { _animController = GetComponent<AnimalAnimationHandler>(); }

bool AnimalEat::Lists(const CargoEdible& edible) const {
    return std::any_of(cargoEdibles.begin(), cargoEdibles.end(), [&](const auto& e) { return e.get() == &edible; });
}

void AnimalEat::OnTriggerEnter(engine::Collider& other) {
    auto* edible = other.GetComponent<CargoEdible>();
    if (!edible) return;
    // Listing an edible twice would make one piece of food count as two in the size check of
    // StartEating.
    if (!Lists(*edible)) cargoEdibles.emplace_back(edible);
    // A running routine picks up the newcomer by itself. A lone edible starts a routine too, but
    // it ends after eatDelay with nothing eaten.
    if (!_isEating) StartRoutine(StartEating());
}

void AnimalEat::OnTriggerExit(engine::Collider& other) {
    auto* edible = other.GetComponent<CargoEdible>();
    if (!edible || !Lists(*edible)) return;
    auto it = std::find_if(cargoEdibles.begin(), cargoEdibles.end(), [&](const auto& e) { return e.get() == edible; });
    cargoEdibles.erase(it);
}

engine::Routine AnimalEat::StartEating() {
    _isEating = true;
    if (_animController) _animController->EatAnim(true);
    co_await engine::WaitForSeconds(eatDelay);
    // The last edible in reach is left where it lies.
    while (cargoEdibles.size() > 1) {
        CargoEdible* edible = GetNearestCargo();
        // Happens when all the remaining references are dead, although the list still has entries.
        if (!edible) break;
        engine::Transform& food = edible->transform();
        if (repositionToMouth && mouth) {
            // As a kinematic trigger without gravity, the food neither falls from the mouth nor
            // pushes against the animal.
            if (auto* c = edible->GetComponent<engine::Collider>()) c->SetTrigger(true);
            if (auto* body = edible->GetComponent<engine::Rigidbody>()) {
                body->SetKinematic(true);
                body->SetUseGravity(false);
            }
            food.SetPosition(mouth->position());
            food.SetParent(mouth.get(), true);
            // The first component is w, so this is the identity rotation.
            if (resetRotation) food.SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        } else {
            // Food left in the feeder keeps its pitch and yaw and loses only its roll.
            engine::Vector3 e = food.eulerAngles();
            food.SetEulerAngles({e.x, e.y, 0.0f});
        }
        edible->Consume();
        // Consume only starts the cargo's own sequence and the object stays active meanwhile, so
        // it must leave the list now or it could be picked again. With three edibles listed, two
        // are eaten and the loop ends at size 1.
        std::erase_if(cargoEdibles, [&](const auto& c) { return c.get() == edible; });
        CleanUpCargoList();
        co_await engine::WaitForSeconds(eatDuration);
    }
    if (_animController) _animController->EatAnim(false);
    // Lets the next edible that enters start a new routine.
    _isEating = false;
}

CargoEdible* AnimalEat::GetNearestCargo() const {
    CargoEdible* best = nullptr;
    float bestDistance = 0.0f;
    engine::Vector3 here = transform().position();
    for (const auto& e : cargoEdibles) {
        if (!e) continue;
        float d = glm::distance(e->transform().position(), here);
        // Distance is measured from this object, not from the mouth; on a tie the edible listed
        // first wins.
        if (!best || d < bestDistance) {
            best = e.get();
            bestDistance = d;
        }
    }
    return best;
}

void AnimalEat::CleanUpCargoList() {
    // Edibles eaten elsewhere or switched off in reach leave no exit behind.
    std::erase_if(cargoEdibles, [](const auto& e) { return !e || !e->gameObject().activeSelf(); });
}

}  // namespace Animals

ENGINE_COMPONENT(Animals::AnimalEat)
