#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

// Debug rays from the head to the objects it is watched against: red while
// one is nearer than `maxDistance`, green otherwise.
class GrabberCollisionTracer : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> objectList;
    float maxDistance = 0.0f;

    static void Describe(engine::TypeInfo<GrabberCollisionTracer>& t);

protected:
    void Update() override;
};
