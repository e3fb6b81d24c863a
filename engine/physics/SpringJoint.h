#pragma once
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class SpringLink;

// A distance spring from an anchor on this object's body to a connected body
// (or a point in the world). Between `minDistance` and `maxDistance` it pulls
// nothing; beyond, `spring` and `damper` pull the anchors back. Every field
// may change at any time and takes effect at the next physics step; the
// connected anchor may move every step. With autoConfigureConnectedAnchor the
// spring holds the bodies as they were placed.
class SpringJoint : public Joint {
public:
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float tolerance = 0.025f;

    // Distance between the two anchors as of the last step.
    float currentDistance() const;

    static void Describe(TypeInfo<SpringJoint>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Sync(PhysicsWorld& world);
    void DropLink();

    SpringLink* _link = nullptr;
    bool _configured = false;
    Vector3 _configuredAnchor{0.0f};
};

}  // namespace engine
