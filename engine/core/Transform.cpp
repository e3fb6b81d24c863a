/*
 * Stores each object's local pose and derives its world pose through the chain of parents. Setters
 * in world space convert to local values and end in the local setters, which mark the transform
 * and its descendants dirty; the world matrix is rebuilt only when next read. The hierarchy is
 * kept in two places that must agree, the child's parent pointer and the parent's child list,
 * while an object without a parent is listed in its scene instead.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Recurses even when the flag is already set: each descendant's version must grow and its
// hasChanged flag be raised again, since readers may have looked at them without rebuilding the
// matrix.
void Transform::MarkDirty() {
    _worldDirty = true;
    ++_poseVersion;
    hasChanged = true;
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkDirty();
    OnLocalChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Repeated products of quaternions drift away from unit length; normalizing on every store
    // keeps that from building up into the matrix.
    _localRotation = glm::normalize(q);
    MarkDirty();
    OnLocalChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkDirty();
    OnLocalChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();
    OnLocalChanged();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation
        // and position (1,0,0), the local point (1,0,0) lands at (3,0,0).
        Matrix4x4 local = glm::translate(Matrix4x4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(Matrix4x4(1.0f), _localScale);
        // The parent rebuilds its own matrix first if it is dirty, so one read refreshes the whole
        // chain above.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? Vector3(_parent->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

Quaternion Transform::rotation() const {
    // Built from the quaternions rather than taken out of the matrix, where the scale is mixed in.
    return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves world = parent * local for the local rotation.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Both values are converted before either is stored, so descendants are marked dirty once and
    // OnLocalChanged runs once.
    Vector3 lp = _parent ? Vector3(_parent->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
    Quaternion lq = _parent ? glm::inverse(_parent->rotation()) * q : q;
    SetLocalPositionAndRotation(lp, lq);
}

Vector3 Transform::lossyScale() const {
    // A product per axis up the chain: local x 2 under parents with x 3 and 0.5 gives 3. Rotations
    // between the levels are left out of account.
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::SetUp(const Vector3& u) {
    // The result depends on u alone: the previous rotation is replaced, not turned further.
    Quaternion q = FromToRotation(kUp, u);
    SetRotation(q);
}

void Transform::SetRight(const Vector3& r) {
    Quaternion q = FromToRotation(kRight, r);
    SetRotation(q);
}

// The fourth component decides whether translation counts: 1 for points here, 0 for the vectors
// below. Vectors still take on the scale, unlike TransformDirection, which only rotates.
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    // Self space uses the rotation only, so a delta of length 2 moves 2 world units whatever the
    // scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = QuaternionFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as in the other
    // branch, about the world's.
    if (space == Space::Self) SetLocalRotation(_localRotation * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(_localRotation * q);
    else SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Turns the offset from the pivot and the orientation by the same rotation: 180 degrees about
    // the y axis through the origin takes an object at (1,0,0) to (-1,0,0).
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    if (glm::dot(dir, dir) < 1e-12f) return;  // looking at itself: keep the rotation
    SetRotation(LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

// Walks one name per level and takes the first child that matches, without going back: if the
// first "a" has no "b", "a/b" gives null even when a second "a" has one. Inactive children are
// found too.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : t->_children)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        // A child counts its place in the parent's list, a root in the scene's.
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    Scene* s = gameObject().scene();
    return s ? s->RootIndex(&gameObject()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (_parent) {
        auto& list = _parent->_children;
        list.erase(std::find(list.begin(), list.end(), this));
        // The index refers to the list without this transform. Moving A to 2 in [A,B,C] leaves
        // [B,C], then gives [B,C,A]; the huge index from SetAsLastSibling is clamped to the end.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (Scene* s = gameObject().scene()) {
        s->RemoveRoot(&gameObject());
        s->AddRoot(&gameObject(), index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // SetParent takes each child out of _children, so the loop needs a copy.
    std::vector<Transform*> copy = _children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

// Sets the links only: the caller must have detached the old parent, and sees to the dirty flag
// and the scene.
void Transform::AttachTo(Transform* parent, int index) {
    _parent = parent;
    if (!parent) return;
    auto& list = parent->_children;
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(this);
    else list.insert(list.begin() + index, this);
}

void Transform::Detach() {
    if (!_parent) return;
    auto& list = _parent->_children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf is true for the transform itself, so this also refuses making it its own parent.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    GameObject& go = gameObject();
    // The world pose is read before the links change; afterwards it would be computed through the
    // new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    if (_parent) Detach();
    else if (go.scene()) go.scene()->RemoveRoot(&go);

    World& world = World::Current();
    if (parent) {
        AttachTo(parent, -1);
        // Takes the whole subtree along, so an object and its descendants name the same scene.
        if (parent->gameObject().scene() != go.scene()) world.MoveToScene(go, parent->gameObject().scene());
    } else if (go.scene()) {
        go.scene()->AddRoot(&go);
    }

    if (worldPositionStays) {
        Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives 3 locally; a zero parent scale gives
        // 0 instead of infinity.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        _localScale = {safeDiv(ws.x, parentScale.x), safeDiv(ws.y, parentScale.y), safeDiv(ws.z, parentScale.z)};
        _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * wr) : wr;
        _localPosition = _parent ? Vector3(_parent->worldToLocalMatrix() * Vector4(wp, 1.0f)) : wp;
    }
    // Needed even if the local values were kept, since the new parent gives this transform and its
    // descendants another world pose.
    MarkDirty();
    OnLocalChanged();
    for (auto& c : go.components()) c->OnTransformParentChanged();
    // Comes last because the new parent may be inactive or active where the old one was not, and
    // the callbacks this runs should see the finished hierarchy.
    world.RefreshActive(go);
}

// Puts this transform in the place of the old one, which ends up without parent or children. The
// parent's slot is replaced rather than erased and appended, so sibling order holds. Scene root
// lists need no change, as they name the object and not its transform.
void Transform::TakeOver(Transform& old) {
    _localPosition = old._localPosition;
    _localRotation = old._localRotation;
    _localScale = old._localScale;
    _parent = old._parent;
    _children = std::move(old._children);
    old._children.clear();
    for (Transform* c : _children) c->_parent = this;
    if (_parent)
        std::replace(_parent->_children.begin(), _parent->_children.end(), &old, this);
    old._parent = nullptr;
    MarkDirty();
}

}  // namespace engine
