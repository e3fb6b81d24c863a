#include "levels/grabber/CameraController.h"

#include "engine/core/Objects.h"
#include "levels/grabber/GrabberMachineMover.h"

namespace Cameras {

void CameraController::Describe(engine::TypeInfo<CameraController>& t) {
    t.Base<engine::Behaviour>().Field("target", &CameraController::target).Field("offset", &CameraController::offset);
}

void CameraController::Awake() { _origPosY = transform().position().y; }

void CameraController::Start() {
    if (target) return;
    if (auto* mover = engine::FindObjectOfType<GrabberMachineMover>()) target = mover->CameraTarget();
}

void CameraController::LateUpdate() {
    if (!target) return;
    engine::Vector3 t = target->position();
    transform().LookAt({t.x + offset.x, _origPosY + offset.y, t.z + offset.z}, engine::kUp);
}

}  // namespace Cameras

ENGINE_COMPONENT(Cameras::CameraController)
