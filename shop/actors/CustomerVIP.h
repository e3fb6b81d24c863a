#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/actors/ActorBase.h"
#include "shop/managers/CustomerSettings.h"

#include <string>

namespace Shop {
class FrontDesk;
}
namespace UI {
class ScorePopup;
}

namespace Shop::Actors::Customers::Base {

// The VIP of one job: walks in to the desk's VIP place, announces its offer
// once, then waves and calls the player now and then until the job is taken.
// After a won job it pays the reward and leaves; after a lost or skipped one
// it leaves at once. Deactivated at the door, never destroyed.
class CustomerVIP : public ActorBase {
public:
    static constexpr float kLeaveAfterRewardSeconds = 1.5f;

    // Designer-set.
    engine::Ref<engine::ParticleSystem> starEffects;
    std::string introSound = "VIPCostumerCall";
    engine::Vector2 minMaxWaveInterval{5.0f, 15.0f};  // seconds between two waves

    static void Describe(engine::TypeInfo<CustomerVIP>& type);

    CustomerSettings* Settings() const { return _customerSettings.get(); }
    bool HasPlacedRequest() const { return _hasPlacedRequest; }
    bool IsRequestGranted() const { return _isRequestGranted; }
    bool IsWaving() const { return _waveRoutine.IsRunning(); }
    engine::Transform* LeavePoint() const { return _leavePoint.get(); }
    engine::Transform* ExitPoint() const { return _exitPoint.get(); }

    // Reserves the desk's VIP place and walks in; right after creation.
    void Initialize(CustomerSettings* customerSettings, FrontDesk* frontDesk);
    // Pays the won job's reward, then leaves.
    void RequestFinished(CustomerSettings* customerSettings, FrontDesk* frontDesk);
    void SetRequestGranted(bool isGranted) { _isRequestGranted = isGranted; }

    void MoveToOrderPoint();
    void PlaceRequest();
    void WaveToPlayer();
    void ShowStarEffect(bool show);
    void CancelWaveSequence();
    void Leave();
    void Exit();
    void ExitCompleted();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine WaveSequence();
    void StopWaving();

    engine::Ref<CustomerSettings> _customerSettings;
    engine::Ref<engine::Transform> _arrivalPoint;
    engine::Ref<engine::Transform> _orderPoint;
    engine::Ref<engine::Transform> _entryPoint;
    engine::Ref<engine::Transform> _leavePoint;
    engine::Ref<engine::Transform> _exitPoint;
    engine::Ref<::UI::ScorePopup> _scorePopup;
    bool _hasPlacedRequest = false;
    bool _isRequestGranted = false;
    engine::RoutineHandle _waveRoutine;
    bool _canWave = false;
};

}  // namespace Shop::Actors::Customers::Base
