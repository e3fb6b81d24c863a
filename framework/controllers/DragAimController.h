#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Channel.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

#include <array>

namespace Brackwell::Controllers {

// Aim by dragging, as with a slingshot: touch, drag away from the touch
// point, let go. Reads the primary pointer every frame and announces the
// touch, each step of the drag (the drag point held on the control's circle,
// the aim as a turn about the screen normal, a strength from 0 to 1) and the
// release. Every controller shares the three lists.
class DragAimController : public engine::Behaviour {
public:
    enum class AimType { Forward = 0, Backward = 1 };

    static constexpr float kMinSize = 0.1f;
    static constexpr float kMaxSize = 10.0f;
    // Below this strength a drag is too short to say where it aims, and the
    // last aim stands.
    static constexpr float kAimThreshold = 0.1f;

    inline static engine::Channel<engine::Vector3> OnTap;  // the touch point, screen pixels
    // The drag point, the aim, the strength.
    inline static engine::Channel<engine::Vector3, engine::Quaternion, float> OnDrag;
    inline static engine::Channel<> OnRelease;

    AimType aimType = AimType::Backward;
    float size = 4.0f;  // the control's diameter is size x 100 pixels, kept in 0.1 to 10

    float Size() const { return size; }
    float GetDiameter() const { return size * 100.0f; }
    float GetRadius() const { return size * 100.0f * 0.5f; }
    void EnableControls(bool enable) { _enableControl = enable; }

    // Read-outs.
    engine::Vector3 tapPosition() const { return _tapPosition; }
    engine::Vector3 dragPosition() const { return _dragPosition; }
    engine::Vector3 direction() const { return _direction; }
    float distance() const { return _distance; }
    float angle() const { return _angle; }
    float forceMultiplier() const { return _forceMultiplier; }
    engine::Quaternion targetRotation() const { return _targetRotation; }

    static void Describe(engine::TypeInfo<DragAimController>& type);

protected:
    void Awake() override;
    void Update() override;

private:
    void Drag();

    engine::Vector3 _tapPosition{0.0f};
    engine::Vector3 _dragPosition{0.0f};
    engine::Vector3 _direction{0.0f};
    engine::Vector3 _clampedPosition{0.0f};
    float _distance = 0.0f;
    float _angle = 0.0f;
    float _radius = 0.0f;
    float _forceMultiplier = 0.0f;
    engine::Quaternion _targetRotation{0.0f, 0.0f, 0.0f, 0.0f};
    bool _enableControl = true;
};

}  // namespace Brackwell::Controllers

template <>
struct engine::EnumNames<Brackwell::Controllers::DragAimController::AimType> {
    static constexpr std::array<const char*, 2> names{"Forward", "Backward"};
};
