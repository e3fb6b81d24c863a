/*
 * Turns a delivered cargo into loose pieces in three stages. Start gathers the active transforms
 * below the intact body, gives each piece a body and a collider where it has none, and hides it.
 * The success event of the cargo calls Break, which waits for breakDelay; EnableParts then frees
 * the pieces, starts their shrinking and raises CargoEvents::OnBreak with the id. The stages share
 * _children, whose first entry is the intact body, so the loops over pieces begin at index 1.
 */
#include "levels/cargo/CargoBreakable.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CargoEvents.h"
#include "levels/cargo/CargoPart.h"
#include "levels/cargo/PieceMesh.h"
#include "levels/game/Cargo.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Cargos {

namespace {
// Active transforms below `root`, `root` first, depth first.
void CollectActive(engine::Transform& root, std::vector<engine::Ref<engine::Transform>>& out) {
    // An inactive root ends the walk here, so its whole branch is left out. Start fills the list
    // before it hides any piece, because hiding a parent first would drop its children.
    if (!root.gameObject().activeInHierarchy()) return;
    out.emplace_back(&root);
    for (engine::Transform* child : root.children())
        if (child) CollectActive(*child, out);
}
}  // namespace

void CargoBreakable::Describe(engine::TypeInfo<CargoBreakable>& t) {
    t.Base<engine::Behaviour>()
        .Requires<Cargo>()
        .Field("id", &CargoBreakable::id)
        .Field("solidObject", &CargoBreakable::solidObject)
        .Field("breakDelay", &CargoBreakable::breakDelay)
        .Field("scaleDownTargetMultiplier", &CargoBreakable::scaleDownTargetMultiplier)
        .Field("scaleDownDelay", &CargoBreakable::scaleDownDelay)
        .Field("scaleDownDuration", &CargoBreakable::scaleDownDuration)
        .Field("disableOnScaleDownComplete", &CargoBreakable::disableOnScaleDownComplete)
        .Operation("Break", &CargoBreakable::Break);
}

void CargoBreakable::Awake() {
    _cargo = GetComponent<Cargo>();
    if (_cargo) _cargo->OnSucceededEvent.Add(this, &CargoBreakable::Break);
    if (!solidObject) solidObject = &transform();
}

std::vector<engine::Transform*> CargoBreakable::Children() const {
    std::vector<engine::Transform*> out;
    for (const auto& c : _children)
        if (c) out.push_back(c.get());
    return out;
}

void CargoBreakable::Start() {
    // A target range of zero to zero shrinks pieces to nothing, so they are switched off at the
    // end whatever the setting says.
    if (scaleDownTargetMultiplier.x == 0.0f && scaleDownTargetMultiplier.y == 0.0f) disableOnScaleDownComplete = true;
    _children.clear();
    if (solidObject) CollectActive(*solidObject, _children);

    // Each piece weighs as much as the whole cargo and bounces like its body.
    float mass = 1.0f;
    if (auto* body = GetComponent<engine::Rigidbody>()) mass = body->mass();
    else CustomLogger::LogWarning(this, "The breakable has no rigid body: its pieces keep their own mass");
    engine::Ref<engine::PhysicMaterial> material;
    auto* solidCollider = solidObject ? solidObject->GetComponent<engine::Collider>() : nullptr;
    if (solidCollider) material = solidCollider->sharedMaterial();
    if (!material) CustomLogger::LogWarning(this, "The solid object has no physics material: its pieces keep the default");

    for (size_t i = 1; i < _children.size(); ++i)
        if (_children[i]) PreparePiece(*_children[i], mass, material);
}

void CargoBreakable::PreparePiece(engine::Transform& piece, float mass,
                                  const engine::Ref<engine::PhysicMaterial>& material) {
    engine::GameObject& go = piece.gameObject();
    auto* body = go.GetComponent<engine::Rigidbody>();
    if (!body) body = &go.AddComponent<engine::Rigidbody>();
    // Without a body on the cargo, mass is only the placeholder 1, so a piece keeps its own.
    if (GetComponent<engine::Rigidbody>()) body->SetMass(mass);
    auto* collider = go.GetComponent<engine::Collider>();
    if (!collider) {
        auto& hull = go.AddComponent<engine::MeshCollider>();
        hull.SetConvex(true);
        hull.SetVertices(DrawnMeshVertices(go));
        collider = &hull;
    }
    if (material) collider->SetSharedMaterial(material);
    go.SetLayer(gameObject().layer());
    go.SetActive(false);
    go.AddComponent<CargoPart>();
}

void CargoBreakable::Break() {
    if (_isBroken) return;
    // Set before the wait, so a second call during breakDelay cannot schedule the parts twice.
    _isBroken = true;
    Invoke(&CargoBreakable::EnableParts, breakDelay);
}

void CargoBreakable::EnableParts() {
    for (size_t i = 1; i < _children.size(); ++i) {
        engine::Transform* piece = _children[i].get();
        if (!piece) continue;
        // Freed first, because the intact body and this object are switched off below and would
        // hide their children.
        piece->SetParent(nullptr, true);
        piece->gameObject().SetActive(true);
        // r is the target scale itself, one value for all axes, not a factor on the current scale.
        // With the defaults a piece waits 2 seconds, shrinks for 3 and is hidden 5 seconds after
        // its release.
        float r = engine::Random::Range(scaleDownTargetMultiplier.x, scaleDownTargetMultiplier.y);
        // The callback holds its own reference and a copy of the flag, so it needs nothing from
        // this component, whose object is switched off below.
        engine::Ref<engine::GameObject> pieceObject(&piece->gameObject());
        bool hide = disableOnScaleDownComplete;
        engine::TransformTweens::Scale(*piece, engine::Vector3(r), scaleDownDuration)
            .SetEase(engine::Ease::Linear)
            .SetDelay(scaleDownDelay)
            .OnComplete([pieceObject, hide] {
                if (hide && pieceObject) pieceObject->SetActive(false);
            });
    }
    if (!CargoEvents::OnBreak.Empty()) CargoEvents::OnBreak.Raise(id);
    if (solidObject) solidObject->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace Cargos

ENGINE_COMPONENT(Cargos::CargoBreakable)
