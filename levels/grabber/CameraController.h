#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace Cameras {

// The level camera: turns, without moving, to follow the grabber's head
// sideways and in depth while keeping its own height line.
class CameraController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset{0.0f};

    static void Describe(engine::TypeInfo<CameraController>& t);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    float _origPosY = 0.0f;
};

}  // namespace Cameras
