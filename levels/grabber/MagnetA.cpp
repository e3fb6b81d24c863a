/*
 * Pulls rigidbodies near the object with a force that falls off linearly with distance. Update
 * toggles one flag, which FixedUpdate checks before it applies anything.
 */
#include "levels/grabber/MagnetA.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DebugDraw.h"

void MagnetA::Describe(engine::TypeInfo<MagnetA>& t) {
    t.Base<engine::Behaviour>()
        .Field("magnetForce", &MagnetA::magnetForce)
        .Field("magnetRange", &MagnetA::magnetRange)
        .Field("isMagnetOn", &MagnetA::isMagnetOn);
}

void MagnetA::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::W)) isMagnetOn = !isMagnetOn;
    // Stands in for the editor's selection sphere when debug drawing is on.
    if (engine::DebugDraw::enabled())
        engine::DebugDraw::DrawWireSphere(transform().position(), magnetRange, {1.0f, 0.92156863f, 0.015686275f, 1.0f});
}

void MagnetA::FixedUpdate() {
    if (!isMagnetOn) return;
    engine::Vector3 centre = transform().position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, magnetRange)) {
        auto* body = collider->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        engine::Vector3 toMagnet = centre - body->position();
        float r = glm::length(toMagnet);
        // A body exactly at the centre has no direction to be pulled in; the zero vector avoids
        // dividing by zero.
        engine::Vector3 direction = r > 0.00001f ? toMagnet / r : engine::Vector3(0.0f);
        // With the default force of 1000 and range of 10, a distance of 2.5 gives 0.75, so 750. A
        // body positioned beyond the range clamps to 0 even if its collider overlaps, and a range
        // of 0 skips the division.
        float falloff = magnetRange > 0.0f ? engine::Mathf::Clamp(magnetRange - r, 0.0f, magnetRange) / magnetRange : 0.0f;
        body->AddForce(direction * (magnetForce * falloff), engine::ForceMode::Force);
    }
}

ENGINE_COMPONENT(MagnetA)
