#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/scene/TypeRegistry.h"

#include <functional>
#include <vector>

namespace Transporters {

// A vehicle of the transport queue; what falls into it may ride along.
class Transporter : public engine::Behaviour {
public:
    bool parentCargosToThis = false;

    static void Describe(engine::TypeInfo<Transporter>& t);

    void Move(engine::Vector3 target, float duration, engine::Ease ease, bool isRelative, std::function<void()> onComplete);
    void Move(const std::vector<engine::Vector3>& waypoints, float speed, std::function<void()> onComplete);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
};

// A carriage that rides in on its transporter and then stays where it is.
class TransportCarriage : public engine::Behaviour {
public:
    float detachDelay = 0.5f;

    static void Describe(engine::TypeInfo<TransportCarriage>& t);

    void DetachCarriage();

protected:
    void Start() override { Invoke(&TransportCarriage::DetachCarriage, detachDelay); }
};

}  // namespace Transporters
