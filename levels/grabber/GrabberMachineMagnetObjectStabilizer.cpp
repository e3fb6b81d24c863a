/*
 * Keeps a list of cargo caught by a trigger volume and fixes it to the magnet after a delay. A
 * press goes to SetActive, which releases what was held and, if the volume stays active, regrows
 * it from zero so that overlaps are reported anew. OnTriggerEnter fills the list, SetKinematic
 * later attaches its entries, and OnTriggerExit or ReleaseAll lets them go. In selective mode the
 * volume is active after either press, and the press decides which id is accepted.
 */
#include "levels/grabber/GrabberMachineMagnetObjectStabilizer.h"

#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/events/InputEvents.h"
#include "levels/game/Cargo.h"

#include <algorithm>

using Brackwell::Events::InputEvents;

void GrabberMachineMagnetObjectStabilizer::Describe(engine::TypeInfo<GrabberMachineMagnetObjectStabilizer>& t) {
    t.Base<engine::Behaviour>()
        .Field("overrideRotation", &GrabberMachineMagnetObjectStabilizer::overrideRotation)
        .Field("rotation", &GrabberMachineMagnetObjectStabilizer::rotation);
}

void GrabberMachineMagnetObjectStabilizer::Awake() { _collider = GetComponent<engine::Collider>(); }

void GrabberMachineMagnetObjectStabilizer::OnEnable() {
    InputEvents::OnButtonPress.Add(this, &GrabberMachineMagnetObjectStabilizer::SetActive);
}

void GrabberMachineMagnetObjectStabilizer::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &GrabberMachineMagnetObjectStabilizer::SetActive);
}

// SetActive scales the volume down to zero, so its full size has to be recorded before the first
// press.
void GrabberMachineMagnetObjectStabilizer::Start() { _originalScale = transform().localScale(); }

std::vector<Cargo*> GrabberMachineMagnetObjectStabilizer::Cargos() const {
    std::vector<Cargo*> out;
    for (const auto& c : _cargos)
        if (c) out.push_back(c.get());
    return out;
}

bool GrabberMachineMagnetObjectStabilizer::Holds(const Cargo& cargo) const {
    return std::any_of(_cargos.begin(), _cargos.end(), [&](const auto& c) { return c.get() == &cargo; });
}

void GrabberMachineMagnetObjectStabilizer::SetSelective(bool isSelective, const std::string& a, const std::string& b) {
    _isSelective = isSelective;
    _selectionA = a;
    _selectionB = b;
}

void GrabberMachineMagnetObjectStabilizer::ReleaseAll() {
    // Take the list first: a release that re-parents may cause exits of its own.
    std::vector<engine::Ref<Cargo>> released;
    released.swap(_cargos);
    for (auto& c : released)
        if (c) c->SetKinematic(false, nullptr);  // a cargo without a body is left alone by Cargo itself
}

// A fixing call left over from an earlier catch is cancelled first; otherwise it could attach
// newly caught cargo before its second is up.
void GrabberMachineMagnetObjectStabilizer::SetActive(bool isActive) {
    CancelInvoke(&GrabberMachineMagnetObjectStabilizer::SetKinematic);
    if (_isSelective) {
        // After the first press exactly one of the two flags is set. Before it both are false, but
        // _isActive is false too, so nothing is caught.
        _selectA = isActive;
        _selectB = !isActive;
    }
    _isActive = _isSelective || isActive;
    if (_collider) _collider->SetEnabled(_isActive);
    if (!_isActive) {
        ReleaseAll();
        return;
    }
    // Switching kinds drops the load of the other kind, because a selective volume never takes the
    // inactive branch above.
    if (_isSelective) ReleaseAll();
    _cargos.clear();
    // Regrow from nothing so that the volume meets again everything inside it.
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(engine::Vector3(0.0f));
    engine::TransformTweens::Scale(transform(), _originalScale, 0.2f).SetEase(engine::Ease::Linear);
}

void GrabberMachineMagnetObjectStabilizer::OnTriggerEnter(engine::Collider& other) {
    if (!_isActive) return;
    Cargo* cargo = other.GetComponent<Cargo>();
    // An object with several colliders can enter more than once; the check keeps it in the list a
    // single time.
    if (!cargo || Holds(*cargo)) return;
    if (_isSelective) {
        if (_selectA && cargo->CargoID() != _selectionA) return;
        if (_selectB && cargo->CargoID() != _selectionB) return;
    }
    if (overrideRotation) engine::TransformTweens::Rotate(cargo->transform(), rotation, 0.5f);
    _cargos.emplace_back(cargo);
    // The call handles the whole list, not just this cargo: one caught 0.9 s after another is
    // fixed along with it, about 0.1 s later.
    Invoke(&GrabberMachineMagnetObjectStabilizer::SetKinematic, 1.0f);
}

void GrabberMachineMagnetObjectStabilizer::SetKinematic() {
    // Walks a copy, since attaching cargo re-parents it and may cause trigger exits that change
    // _cargos during the loop.
    for (auto& c : std::vector<engine::Ref<Cargo>>(_cargos)) {
        // Cargo may have been destroyed while it waited, or carry no body.
        if (!c) continue;
        engine::Rigidbody* body = c->Rigidbody();
        if (!body || body->isKinematic()) continue;
        c->SetKinematic(true, &transform());
    }
}

void GrabberMachineMagnetObjectStabilizer::OnTriggerExit(engine::Collider& other) {
    if (!_isActive) return;
    Cargo* cargo = other.GetComponent<Cargo>();
    if (!cargo) return;
    float distance = glm::distance(cargo->transform().position(), transform().position());
    // The volume's own regrowth and small shifts can cause exits too. With a y scale of 3 the
    // limit is 2 units: cargo 1.8 away stays held, cargo 2.5 away is released.
    if (distance <= transform().localScale().y / 1.5f) return;  // still close: keep it
    if (!Holds(*cargo)) return;
    std::erase_if(_cargos, [&](const auto& c) { return c.get() == cargo; });
    cargo->SetKinematic(false, nullptr);
}

ENGINE_COMPONENT(GrabberMachineMagnetObjectStabilizer)
