/*
 * Reparents objects as they pass through a trigger zone. Start keeps the CargoGenerator's game
 * object as the container and turns the zone's collider into a trigger. The enter and exit
 * callbacks then work on that container alone, and do nothing while the reference is null.
 */
#include "levels/world/ParentToContainer.h"

#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "framework/core/CustomLogger.h"
#include "levels/cargo/CargoGenerator.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

void ParentToContainer::Describe(engine::TypeInfo<ParentToContainer>& t) { t.Base<engine::Behaviour>(); }

void ParentToContainer::Start() {
    if (auto* generator = engine::FindObjectOfType<CargoGenerator>()) _cargoGenerator = &generator->gameObject();
    else CustomLogger::LogWarning(this, "No CargoGenerator in the level: the zone adopts nothing");
    if (auto* zone = GetComponent<engine::Collider>()) zone->SetTrigger(true);
    else CustomLogger::LogWarning(this, "No collider on the zone: nothing can enter it");
}

void ParentToContainer::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* container = _cargoGenerator.get();
    if (!container) return;
    engine::Transform& t = other.transform();
    // An object that already has a parent keeps it, so only root objects are adopted; entering
    // again while under the container changes nothing.
    if (!t.parent()) t.SetParent(&container->transform(), true);
}

void ParentToContainer::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* container = _cargoGenerator.get();
    if (!container) return;
    engine::Transform& t = other.transform();
    // Only what this zone adopted goes loose: an object hung elsewhere in the
    // meantime stays where it was put.
    if (t.parent() == &container->transform()) t.SetParent(nullptr, true);
}

ENGINE_COMPONENT(ParentToContainer)
