/*
 * Draws cargo to its centre by overwriting velocities, then freezes it to itself or drops it,
 * depending on the button. While closed, FixedUpdate collects objects in reach into _objectList
 * and pulls them. A close press attaches the listed objects a second later; an open press stops
 * the collecting at once and lets them fall shortly after. The timber head can change the radius
 * when it closes.
 */
#include "levels/grabber/GravityField.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/InputEvents.h"

#include <algorithm>

using Brackwell::Events::InputEvents;

void GravityField::Describe(engine::TypeInfo<GravityField>& t) {
    t.Base<engine::Behaviour>()
        .Field("pullStrength", &GravityField::pullStrength)
        .Field("radius", &GravityField::radius)
        .Field("cargo", &GravityField::cargo)
        .Operation("OnAutoButtonUp", &GravityField::OnAutoButtonUp)
        .Operation("OverrideRadius", &GravityField::OverrideRadius);
}

void GravityField::OnEnable() {
    InputEvents::OnButtonPress.Add(this, &GravityField::OnButtonPress);
    InputEvents::OnOverrideButtonPress.Add(this, &GravityField::OnButtonPress);
}

void GravityField::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &GravityField::OnButtonPress);
    InputEvents::OnOverrideButtonPress.Remove(this, &GravityField::OnButtonPress);
}

void GravityField::FixedUpdate() {
    // While open the list is neither filled nor pruned, so DestabilizeCargo still finds the
    // objects that were held.
    if (_disableGravity) return;
    const engine::Vector3 centre = transform().position();
    _colliders = engine::Physics::OverlapSphere(centre, radius, cargo.value);
    for (engine::Collider* c : _colliders) {
        engine::GameObject* go = &c->gameObject();
        // The list holds objects, not colliders, so one with several colliders is entered once.
        bool listed = std::any_of(_objectList.begin(), _objectList.end(), [go](auto& r) { return r.get() == go; });
        if (!listed) _objectList.emplace_back(go);
    }
    // Walk a copy so that leaving the list does not skip the next object.
    std::vector<engine::Ref<engine::GameObject>> snapshot = _objectList;
    for (auto& ref : snapshot) {
        engine::GameObject* go = ref.get();
        if (!go) {
            std::erase(_objectList, ref);
            continue;
        }
        engine::Vector3 position = go->transform().position();
        // The 3 extra units keep objects at the edge from flickering in and out: with radius 2,
        // one is dropped only beyond 5.
        if (glm::distance(position, centre) > radius + 3.0f) std::erase(_objectList, ref);
        // Bodies without a rigid body on their collider's object are listed but not pulled.
        if (auto* body = go->GetComponent<engine::Rigidbody>()) {
            _direction = centre - position;
            // Replaces the velocity instead of adding a force, so speed falls with distance: at
            // strength 5 a body 2 units away moves at 10, one 0.5 away at 2.5.
            body->SetVelocity(pullStrength * _direction);
        }
    }
}

void GravityField::OnButtonPress(bool isOpen) {
    _disableGravity = isOpen;
    // A later press does not cancel an earlier call.
    if (isOpen) Invoke(&GravityField::DestabilizeCargo, 0.05f);
    else Invoke(&GravityField::StabilizeCargo, 1.0f);
}

// If an open press follows a close by 0.5 s, the list is emptied at 0.55 s, and this call at 1 s
// finds nothing unless another close has let it refill.
void GravityField::StabilizeCargo() {
    for (auto& ref : _objectList) {
        engine::GameObject* go = ref.get();
        if (!go) continue;
        if (auto* body = go->GetComponent<engine::Rigidbody>()) {
            body->SetUseGravity(false);
            // Motion is cleared while the body is still dynamic, before it turns kinematic and
            // follows the field as a child.
            body->SetVelocity(engine::Vector3(0.0f));
            body->SetKinematic(true);
        }
        go->transform().SetParent(&transform(), true);
    }
}

void GravityField::DestabilizeCargo() {
    for (auto& ref : _objectList) {
        engine::GameObject* go = ref.get();
        if (!go) continue;
        go->transform().SetParent(nullptr, true);
        if (auto* body = go->GetComponent<engine::Rigidbody>()) {
            body->SetUseGravity(true);
            // The body must be dynamic again before it gets its velocity, since physics does not
            // move a kinematic body by velocity.
            body->SetKinematic(false);
            body->SetVelocity({0.0f, -10.0f, 0.0f});
        }
    }
    // Starts the next close with an empty list, so dropped objects are pulled again only if they
    // are back in reach.
    _objectList.clear();
}

ENGINE_COMPONENT(GravityField)
