/*
 * Casts one debug ray a frame from this component to each listed target that still exists, picking
 * the colour from the distance.
 */
#include "levels/grabber/GrabberCollisionTracer.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/FieldTraits.h"

void GrabberCollisionTracer::Describe(engine::TypeInfo<GrabberCollisionTracer>& t) {
    t.Base<engine::Behaviour>()
        .Field("objectList", &GrabberCollisionTracer::objectList)
        .Field("maxDistance", &GrabberCollisionTracer::maxDistance);
}

void GrabberCollisionTracer::Update() {
    engine::Vector3 from = transform().position();
    for (auto& target : objectList) {
        if (!target) continue;
        engine::Vector3 offset = target->position() - from;
        float d = glm::length(offset);
        // The comparison is strict: with maxDistance 5 a target 4.9 away is red and one exactly 5
        // away is green.
        if (d < maxDistance) engine::DebugDraw::DrawRay(from, offset * d, {1.0f, 0.0f, 0.0f, 1.0f});
        else engine::DebugDraw::DrawRay(from, offset, {0.0f, 1.0f, 0.0f, 1.0f});
    }
}

ENGINE_COMPONENT(GrabberCollisionTracer)
