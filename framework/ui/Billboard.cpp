/*
 * Keeps an object turned along the main camera's forward direction by making it look at a point
 * that trails one unit ahead of it. Start takes the camera's transform once, and each FixedUpdate
 * eases the stored target towards the newest point before turning.
 */
#include "framework/ui/Billboard.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Brackwell::Utilities::UI {

void Billboard::Describe(engine::TypeInfo<Billboard>&) {}

void Billboard::Start() {
    if (engine::Camera* main = engine::Camera::main()) _cam = &main->transform();
    else CustomLogger::LogWarning(this, "No main camera: \"" + gameObject().name + "\" keeps its own facing.");
}

void Billboard::FixedUpdate() {
    // Without a camera (none at the first frame, or it went away) there is
    // nothing to face.
    if (!_cam) return;
    _camPosition = transform().position() + _cam->forward();
    // With a 0.02 s step, 40 * 0.02 = 0.8, so the target closes 80% of the gap. The clamp stops a
    // step above 0.025 s from overshooting.
    const float s = engine::Mathf::Clamp(_smoothing * engine::Time::deltaTime(), 0.0f, 1.0f);
    _target = _target + (_camPosition - _target) * s;
    transform().LookAt(_target, engine::kUp);
}

}  // namespace Brackwell::Utilities::UI

ENGINE_COMPONENT(Brackwell::Utilities::UI::Billboard)
