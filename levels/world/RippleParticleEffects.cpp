/*
 * Turns physics callbacks on the water into buoyancy changes, shader ripples and pooled particle
 * ripples. Trigger callbacks lead to OnCargoEnter, which handles objects with a CargoBuoyancy,
 * while the collision callbacks answer only to objects tagged Grabber. Both paths use
 * ShowRippleEffect for particles and the RippleShaderEffects found in Awake for the surface. Start
 * creates the common parent for the ripples and fills the pools.
 */
#include "levels/world/RippleParticleEffects.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTraits.h"
#include "levels/world/CargoBuoyancy.h"
#include "levels/world/RippleShaderEffects.h"

namespace Effects {

void RippleParticleEffects::Describe(engine::TypeInfo<RippleParticleEffects>& t) {
    t.Base<engine::Behaviour>()
        .Requires<RippleShaderEffects>()
        .Field("smallPoolInitialCount", &RippleParticleEffects::smallPoolInitialCount)
        .Field("mediumPoolInitialCount", &RippleParticleEffects::mediumPoolInitialCount)
        .Field("smallRipplePool", &RippleParticleEffects::smallRipplePool)
        .Field("mediumRipplePool", &RippleParticleEffects::mediumRipplePool)
        .Operation("Initialize", &RippleParticleEffects::Initialize);
}

void RippleParticleEffects::Awake() { _shaderEffects = GetComponent<RippleShaderEffects>(); }

void RippleParticleEffects::Start() {
    // Until this delayed call sets the flag, cargo falling in still changes its buoyancy and
    // ripples the shader, but shows no particles. The grabber's ripples do not wait for it.
    Invoke(&RippleParticleEffects::Initialize, 3.0f);
    // Made while the level's code runs, so it belongs to the level's scene and goes with it.
    _effectsParent = &engine::GameObject::Create("RippleEffectsParent").transform();
    // Has to follow the creation of the parent, which is handed to both pools.
    SetInitialPool();
}

void RippleParticleEffects::SetInitialPool() {
    if (smallRipplePool) smallRipplePool->SetInitialPoolCount(_effectsParent.get(), smallPoolInitialCount);
    if (mediumRipplePool) mediumRipplePool->SetInitialPoolCount(_effectsParent.get(), mediumPoolInitialCount);
}

void RippleParticleEffects::Initialize() { _initialized = true; }

void RippleParticleEffects::OnTriggerEnter(engine::Collider& other) { OnCargoEnter(other, true); }

void RippleParticleEffects::OnTriggerExit(engine::Collider& other) { OnCargoEnter(other, false); }

void RippleParticleEffects::OnCargoEnter(engine::Collider& col, bool enter) {
    auto* buoyancy = col.GetComponent<CargoBuoyancy>();
    // Acts on a change only: entering while already marked underwater, or leaving while already
    // marked out, stops here and makes no second ripple.
    if (!buoyancy || buoyancy->isUnderwater == enter) return;
    // Done before the kinematic test below, so held cargo still changes its underwater state.
    buoyancy->SetUnderwater(enter, transform().position());
    // Cargo held by a head goes in and out quietly.
    auto* body = col.GetComponent<engine::Rigidbody>();
    if (body && body->isKinematic()) return;
    if (_shaderEffects) _shaderEffects->SmallRipple(col.transform().position());
    // Leaving the water moves the shader only; particles are for cargo going in.
    if (_initialized && enter) ShowRippleEffect(col.transform().position(), RippleSize::Small);
}

void RippleParticleEffects::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Grabber")) return;
    engine::Vector3 first = collision.GetContact(0).point;
    // A touch too short for a stay step still ends where it began.
    _lastCollisionPoint = first;
    ShowRippleEffect(first, RippleSize::Large);
    if (_shaderEffects) _shaderEffects->LargeRipple();
}

void RippleParticleEffects::OnCollisionStay(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Grabber")) return;
    // Remembers the latest contact, because OnCollisionExit places its ripple at this stored
    // point.
    if (collision.contactCount() > 0) _lastCollisionPoint = collision.contacts.back().point;
}

void RippleParticleEffects::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Grabber")) return;
    ShowRippleEffect(_lastCollisionPoint, RippleSize::Large);
    if (_shaderEffects) _shaderEffects->LargeRipple();
}

void RippleParticleEffects::ShowRippleEffect(engine::Vector3 position, RippleSize rippleSize) {
    // Large draws from the medium pool. Without a pool or a free item the ripple is simply left
    // out.
    Utilities::ObjectPoolUtility* pool = (rippleSize == RippleSize::Large ? mediumRipplePool : smallRipplePool).get();
    Utilities::ItemPool* items = pool ? pool->Pool() : nullptr;
    engine::Ref<Utilities::ObjectPoolItem> item = items ? items->Get() : engine::Ref<Utilities::ObjectPoolItem>();
    if (!item) return;
    engine::Transform& ripple = item->transform();
    // Height comes from this object, not from the contact: a touch at (2, 5, 3) with the water at
    // y = 1 puts the ripple at (2, 1, 3).
    ripple.SetPosition({position.x, transform().position().y, position.z});
    ripple.SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ripple.SetParent(_effectsParent.get(), true);
}

}  // namespace Effects

ENGINE_COMPONENT(Effects::RippleParticleEffects)
