#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

class TransportManager;

namespace Funnel {

// A funnel over the transporters: counts the cargo that falls through and,
// when the one under it is full, shuts its stopper until the next is ready.
class FunnelController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> stopperModel;
    int itemTruckCounter = 0;

    static void Describe(engine::TypeInfo<FunnelController>& t);

    bool isOpen() const;
    void OpenStopper();
    void CloseStopper();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnReady();

    engine::Ref<engine::Collider> _collider;
    engine::Ref<TransportManager> _transportManager;
    bool _readyAdded = false;
    bool _warnedNoTransport = false;
};

}  // namespace Funnel
