/*
 * Stores a start and a change in Euler angles and builds a fresh quaternion from them at each
 * step. The start comes either from Startup, which reads the current rotation, or earlier from
 * MakeFrom, which also jumps to it at once.
 */
#include "engine/tween/RotationTweener.h"

namespace engine {

RotationTweener::RotationTweener(Getter getter, Setter setter, const Vector3& endEuler, float duration,
                                 RotateMode mode)
    : _getter(std::move(getter)), _setter(std::move(setter)), _end(endEuler), _mode(mode) {
    _duration = duration;
}

Vector3 RotationTweener::ChangeTowards(const Vector3& from, const Vector3& to) const {
    // Each axis takes the short way round: from 350 to 10 is +20, where plain subtraction gives
    // -340.
    if (_mode == RotateMode::Shortest)
        return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
    return to - from;
}

void RotationTweener::Startup() {
    // After MakeFrom the start and change are set already; reading the getter now would take the
    // jumped pose for the real one.
    if (!_fromApplied) {
        _startRotation = _getter ? _getter() : Quaternion{1.0f, 0.0f, 0.0f, 0.0f};
        _startEuler = EulerFromQuaternion(_startRotation);
        const bool addsAngles = _mode == RotateMode::WorldAxisAdd || _mode == RotateMode::LocalAxisAdd;
        // Here the given angles are the change itself, not a destination.
        _change = (_relative || addsAngles) ? _end : ChangeTowards(_startEuler, _end);
    }
    ResolveSpeed(glm::length(_change));
}

// The rotation held now becomes the destination. Without both a getter and a setter it returns
// false and changes nothing.
bool RotationTweener::MakeFrom(bool relative) {
    if (!_getter || !_setter) return false;
    const Quaternion current = _getter();
    const Vector3 currentEuler = EulerFromQuaternion(current);
    switch (_mode) {
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            // Starts turned by the angles and turns back.
            _startRotation = _mode == RotateMode::LocalAxisAdd ? current * QuaternionFromEuler(_end)
                                                               : QuaternionFromEuler(_end) * current;
            _change = -_end;
            break;
        default: {
            const Vector3 from = (relative || _relative) ? currentEuler + _end : _end;
            _startEuler = from;
            _change = ChangeTowards(from, currentEuler);
            _startRotation = QuaternionFromEuler(from);
            break;
        }
    }
    _fromApplied = true;
    _setter(_startRotation);
    return true;
}

void RotationTweener::Apply(float progress, int increments) {
    if (!_setter) return;
    // Each increment adds a whole change: 90 degrees at progress 0.5 after two increments is 225.
    const Vector3 turned = _change * (progress + static_cast<float>(increments));
    switch (_mode) {
        // The side of the product matters: a turn on the right is about the object's own axes, one
        // on the left about the world's.
        case RotateMode::LocalAxisAdd: _setter(_startRotation * QuaternionFromEuler(turned)); break;
        case RotateMode::WorldAxisAdd: _setter(QuaternionFromEuler(turned) * _startRotation); break;
        default: _setter(QuaternionFromEuler(_startEuler + turned)); break;
    }
}

}  // namespace engine
