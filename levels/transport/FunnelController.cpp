/*
 * Counts cargo falling through a trigger and closes when a transporter's worth has passed. The
 * collider is the gate itself: as a trigger it lets cargo through and reports it, as a solid it
 * holds cargo back. Reaching capacity raises Full, and the Ready event opens the stopper again
 * with a fresh count.
 */
#include "levels/transport/FunnelController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ContainerEvents.h"
#include "levels/game/Cargo.h"
#include "levels/game/GameManager.h"
#include "levels/transport/TransportManager.h"

using Brackwell::Utilities::Debuggers::CustomLogger;
using Events::ContainerEvents;

namespace Funnel {

void FunnelController::Describe(engine::TypeInfo<FunnelController>& t) {
    t.Base<engine::Behaviour>()
        .Field("stopperModel", &FunnelController::stopperModel)
        .Field("itemTruckCounter", &FunnelController::itemTruckCounter)
        .Operation("OpenStopper", &FunnelController::OpenStopper)
        .Operation("CloseStopper", &FunnelController::CloseStopper);
}

void FunnelController::Awake() { _collider = GetComponent<engine::Collider>(); }

void FunnelController::OnEnable() {
    ContainerEvents::OnReady.Add(this, &FunnelController::OpenStopper);
    // OnDisable does not remove this handler, so the flag keeps a later enable from adding it
    // twice.
    if (!_readyAdded) {
        _readyAdded = true;
        if (GameManager* level = GameManager::Instance()) level->OnReadyEvent.Add(this, &FunnelController::OnReady);
    }
}

void FunnelController::OnDisable() { ContainerEvents::OnReady.Remove(this, &FunnelController::OpenStopper); }

void FunnelController::OnReady() {
    OpenStopper();
    GameManager* level = GameManager::Instance();
    _transportManager = level ? level->GetComponent<TransportManager>() : nullptr;
}

bool FunnelController::isOpen() const { return _collider && _collider->isTrigger(); }

void FunnelController::OpenStopper() {
    itemTruckCounter = 0;
    if (_collider) _collider->SetTrigger(true);
    if (stopperModel) engine::TransformTweens::ScaleY(*stopperModel, 0.0f, 0.3f);
}

void FunnelController::CloseStopper() {
    if (_collider) _collider->SetTrigger(false);
    if (stopperModel) engine::TransformTweens::ScaleY(*stopperModel, 1.0f, 0.3f);
}

void FunnelController::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<Cargo>()) return;
    ++itemTruckCounter;
    // The manager is looked up in OnReady; without one, cargo is still counted but the stopper
    // does not close, and the warning is given once.
    if (!_transportManager) {
        if (!_warnedNoTransport) CustomLogger::LogWarning(this, "The funnel has no transport manager: it never fills");
        _warnedNoTransport = true;
        return;
    }
    if (itemTruckCounter >= _transportManager->maxCapacity) {
        itemTruckCounter = 0;
        // With a capacity of 150, the 150th cargo gets here. CloseStopper runs after the Full
        // handlers, so a handler that raised Ready on the spot would have its opening undone;
        // TransportManager raises it later, from the end of a tween.
        ContainerEvents::Full();
        CloseStopper();
    }
}

}  // namespace Funnel

ENGINE_COMPONENT(Funnel::FunnelController)
