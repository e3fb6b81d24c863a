#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale in a parent-child hierarchy. World values are
// derived from the local ones and cached until something above changes.
class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return EulerFromQuaternion(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(QuaternionFromEuler(degrees)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    // The world scale, ignoring shear.
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 forward() const { return rotation() * kForward; }
    Vector3 up() const { return rotation() * kUp; }
    Vector3 right() const { return rotation() * kRight; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f, kUp)); }
    void SetUp(const Vector3& u);
    void SetRight(const Vector3& r);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = kUp);
    void LookAt(const Transform& target, const Vector3& worldUp = kUp) { LookAt(target.position(), worldUp); }

    // Hierarchy. A null parent makes the object a root of its own scene.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // A direct child by name, or a path "a/b/c" of names below this transform.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Grows whenever this transform's world pose changes, through itself or an
    // ancestor. Systems that mirror poses (physics, navigation) compare it.
    uint32_t poseVersion() const { return _poseVersion; }
    // Set on any change; cleared only by whoever reads it.
    bool hasChanged = false;

protected:
    friend class GameObject;
    friend class World;
    // Subclasses that compute their pose (interface rects) hook here.
    virtual void OnLocalChanged() {}
    void MarkDirty();
    // Moves hierarchy links and the local pose from another transform (used
    // when an interface rect replaces the plain transform of an object).
    void TakeOver(Transform& old);

private:
    void AttachTo(Transform* parent, int index);
    void Detach();

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _world{1.0f};
    mutable bool _worldDirty = true;
    uint32_t _poseVersion = 1;
};

}  // namespace engine
