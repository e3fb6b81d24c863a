/*
 * Pulls nearby bodies towards a point at the magnet's face on every physics step, with a force
 * that fades with distance. Open and Close only set the state and the indicator; FixedUpdate reads
 * the result and does the pulling. In Sort mode the state selects which of two cargo ids is
 * pulled, and the same ids are handed to the stabilizer so that it catches the same kind. Start
 * must settle those ids before the first press arrives.
 */
#include "levels/grabber/GrabberMachineMagnet.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/CustomLogger.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"
#include "levels/grabber/GrabberMachineMagnetObjectStabilizer.h"


using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Grabber {

void GrabberMachineMagnet::Describe(engine::TypeInfo<GrabberMachineMagnet>& t) {
    t.Base<GrabberMachine>()
        .Field("origin", &GrabberMachineMagnet::origin)
        .Field("offset", &GrabberMachineMagnet::offset)
        .Field("enableStabilizer", &GrabberMachineMagnet::enableStabilizer)
        .Field("force", &GrabberMachineMagnet::force)
        .Field("radius", &GrabberMachineMagnet::radius)
        .Field("layerMask", &GrabberMachineMagnet::layerMask)
        .Field("forceMultiplier", &GrabberMachineMagnet::forceMultiplier)
        .Field("distancePoint", &GrabberMachineMagnet::distancePoint)
        .Field("distancePointGizmo", &GrabberMachineMagnet::distancePointGizmo)
        .Field("distanceThreshold", &GrabberMachineMagnet::distanceThreshold)
        .Field("switchType", &GrabberMachineMagnet::switchType)
        .Field("singleIndicator", &GrabberMachineMagnet::singleIndicator)
        .Field("doubleIndicator", &GrabberMachineMagnet::doubleIndicator)
        .Field("_state", &GrabberMachineMagnet::_state)
        .Field("selectionA", &GrabberMachineMagnet::selectionA)
        .Field("selectionB", &GrabberMachineMagnet::selectionB);
}

GrabberMachineMagnetObjectStabilizer* GrabberMachineMagnet::FindStabilizer() const {
    return GetComponentInChildren<GrabberMachineMagnetObjectStabilizer>(true);
}

void GrabberMachineMagnet::Start() {
    if (auto* stabilizer = FindStabilizer()) stabilizer->SetEnabled(enableStabilizer);
    // Takes over the magnet's own depth, so a distancePoint entered at another z does not add to
    // the measured distance.
    distancePoint.z = transform().position().z;
    // Runs before the base Start, which queues the first opening, so the ids and the stabilizer's
    // selective mode are in place when that press comes.
    GetSortableCargos();
    GrabberMachine::Start();
}

void GrabberMachineMagnet::GetSortableCargos() {
    if (switchType != SwitchType::Sort) return;
    GameManager* level = GameManager::Instance();
    CargoManager* manager = level ? level->CargoManager() : nullptr;
    if (!manager) return;
    const auto& prefabs = manager->Prefabs();
    // A sorter needs two kinds; a missing one keeps an empty id, which no cargo matches.
    if (prefabs.size() < 2)
        CustomLogger::LogWarning(this, "A sorting magnet needs two cargo templates, the level lists " +
                                           std::to_string(prefabs.size()));
    // Leaves id untouched when the slot is absent, the prefab is empty or it has no Cargo, so one
    // bad entry does not stop the other from being read.
    auto idOf = [&](size_t i, std::string& id) {
        if (i >= prefabs.size() || !prefabs[i]) return;
        if (Cargo* c = prefabs[i]->GetComponent<Cargo>()) id = c->CargoID();
    };
    idOf(0, selectionA);
    idOf(1, selectionB);
    auto* stabilizer = FindStabilizer();
    if (!stabilizer) {
        CustomLogger::LogWarning(this, "The sorting magnet has no stabilizer among its children");
        return;
    }
    // From here on the stabilizer stays active on both kinds of press and only switches between
    // the ids.
    stabilizer->SetSelective(true, selectionA, selectionB);
}

void GrabberMachineMagnet::Open() {
    GrabberMachine::Open();
    // State A goes with open and selectionA, state B with closed and selectionB; AttractObjects
    // relies on this pairing.
    _state = State::A;
    EnableIndicator(true);
}

void GrabberMachineMagnet::Close() {
    GrabberMachine::Close();
    _state = State::B;
    EnableIndicator(false);
}

void GrabberMachineMagnet::EnableIndicator(bool isIndicatorA) {
    (switchType == SwitchType::OnOff ? singleIndicator : doubleIndicator).SetIndicator(isIndicatorA);
}

void GrabberMachineMagnet::FixedUpdate() {
    // Comes before the pull, so that AttractObjects uses the force level that belongs to this
    // step's position.
    MonitorDistanceFromDistancePoint();
    if (switchType == SwitchType::Sort || _isOpen) AttractObjects();
}

void GrabberMachineMagnet::MonitorDistanceFromDistancePoint() {
    engine::Vector3 face = origin ? origin->position() : transform().position();
    // Beyond the threshold the pull is raised: with the defaults, a face 12 units from
    // distancePoint pulls with 500 * 2 = 1000, one 8 units away with 500.
    _forceMultiplied = glm::distance(distancePoint, face) > distanceThreshold;
}

void GrabberMachineMagnet::AttractObjects() {
    // The offset is added along the world axes and does not turn with the magnet.
    _attractionPoint = (origin ? origin->position() : transform().position()) + offset;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(_attractionPoint, radius, layerMask.value)) {
        if (switchType == SwitchType::Sort) {
            Cargo* cargo = collider->GetComponent<Cargo>();
            if (!cargo) continue;
            const std::string& wanted = _state == State::A ? selectionA : selectionB;
            if (cargo->CargoID() != wanted) continue;
        }
        auto* body = collider->GetComponent<engine::Rigidbody>();
        if (!body || body->isKinematic()) continue;
        engine::Vector3 toPoint = _attractionPoint - body->position();
        float r = glm::length(toPoint);
        // The sphere query reports colliders that merely reach into it, so a large object can be
        // found while its body's position is still outside; such a body is not pulled.
        if (r >= radius) continue;
        float f = _forceMultiplied ? force * forceMultiplier : force;
        // Falls off with 1/r and is capped at f: for f = 500, a body 4 units away gets 125, one 2
        // units away 250, and one 0.5 away 500 instead of 1000.
        float strength = engine::Mathf::Clamp(f / r, 0.0f, f);
        // A body sitting on the point has no direction to normalise; the zero vector avoids
        // dividing by a vanishing r and gives no force.
        engine::Vector3 direction = r > 0.00001f ? toPoint / r : engine::Vector3(0.0f);
        body->AddForce(direction * strength, engine::ForceMode::Force);
    }
}

}  // namespace Grabber

ENGINE_COMPONENT(Grabber::GrabberMachineMagnet)
