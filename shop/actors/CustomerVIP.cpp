/*
 * Runs the VIP's visit: Initialize reserves the desk's VIP place and collects the waypoints, and
 * the walk callbacks lead through the order point to PlaceRequest. That announces the offer and
 * enters VIPArrivedState, which calls back into WaveToPlayer to start the waving routine. The
 * visit ends through Leave, reached either from RequestFinished after a delay or directly from an
 * event, and then through Exit to ExitCompleted. _canWave and _waveRoutine belong together and are
 * cleared together by StopWaving.
 */
#include "shop/actors/CustomerVIP.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/AudioUtility.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/CustomerEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/actors/ActorAnimationHandler.h"
#include "shop/actors/VIPArrivedState.h"
#include "shop/managers/ArrivalOrderPoint.h"
#include "shop/managers/FrontDesk.h"
#include "shop/money/ScorePopup.h"

#include <algorithm>

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Shop::Actors::Customers::Base {

namespace {

// Null for a missing transform and for one without children, so callers can pass on an unchecked
// pointer.
engine::Transform* FirstChild(engine::Transform* t) { return t && t->childCount() > 0 ? t->GetChild(0) : nullptr; }

}  // namespace

void CustomerVIP::Describe(engine::TypeInfo<CustomerVIP>& type) {
    type.Base<ActorBase>()
        .Field("starEffects", &CustomerVIP::starEffects)
        .Field("introSound", &CustomerVIP::introSound)
        .Field("minMaxWaveInterval", &CustomerVIP::minMaxWaveInterval)
        .Operation("MoveToOrderPoint", &CustomerVIP::MoveToOrderPoint)
        .Operation("PlaceRequest", &CustomerVIP::PlaceRequest)
        .Operation("WaveToPlayer", &CustomerVIP::WaveToPlayer)
        .Operation("CancelWaveSequence", &CustomerVIP::CancelWaveSequence)
        .Operation("Leave", &CustomerVIP::Leave)
        .Operation("Exit", &CustomerVIP::Exit)
        .Operation("ExitCompleted", &CustomerVIP::ExitCompleted);
}

void CustomerVIP::Awake() {
    ActorBase::Awake();
    _scorePopup = GetComponentInChildren<::UI::ScorePopup>(true);
    // Kept hidden until RequestFinished has an amount to show.
    if (_scorePopup) _scorePopup->gameObject().SetActive(false);
}

void CustomerVIP::OnEnable() {
    ActorBase::OnEnable();
    // This event orders the VIP to go, while the similarly named OnVIPCustomerLeft, raised in
    // Leave, reports that it is going.
    CustomerEvents::OnVIPCustomerLeave.Add(this, &CustomerVIP::Leave);
    ::Events::ShopEvents::OnShopInactive.Add(this, &CustomerVIP::CancelWaveSequence);
}

void CustomerVIP::OnDisable() {
    ActorBase::OnDisable();
    CustomerEvents::OnVIPCustomerLeave.Remove(this, &CustomerVIP::Leave);
    ::Events::ShopEvents::OnShopInactive.Remove(this, &CustomerVIP::CancelWaveSequence);
}

void CustomerVIP::Start() {
    ActorBase::Start();
    // Upgrades and the boost speed the shop up, not its guests of honour.
    SetMovementSpeed(baseMovementSpeed);
}

void CustomerVIP::Initialize(CustomerSettings* customerSettings, FrontDesk* frontDesk) {
    _hasPlacedRequest = false;
    _isRequestGranted = false;
    _customerSettings = customerSettings;
    ArrivalOrderPoint* place = frontDesk ? frontDesk->ArrivalPointVIP() : nullptr;
    if (!place) {
        CustomLogger::LogWarning(this, "The front desk has no VIP place: the VIP stays where it is");
        return;
    }
    place->SetVIPCustomer(this);
    _entryPoint = frontDesk->GetEntryExitPoint();
    _arrivalPoint = &place->transform();
    _orderPoint = place->OrderPoint();
    _leavePoint = place->LeavePoint();
    // The exit point is the first child of the entry point. Without one it is null, and Exit then
    // ends the visit without a walk.
    _exitPoint = FirstChild(_entryPoint.get());
    Move(_arrivalPoint.get(), [this] { MoveToOrderPoint(); });
}

void CustomerVIP::MoveToOrderPoint() {
    // A place without its order point: the VIP orders where it stands.
    if (!_orderPoint) {
        PlaceRequest();
        return;
    }
    Move(_orderPoint.get(), [this] { PlaceRequest(); });
}

void CustomerVIP::PlaceRequest() {
    // The flag makes the offer go out once per Initialize, while the arrived state below is
    // entered on every call.
    if (!_hasPlacedRequest) {
        CustomerEvents::OnVIPCustomerArrived.Raise(_customerSettings.get());
        _hasPlacedRequest = true;
    }
    SetState(std::make_shared<States::VIPArrivedState>(this));
}

void CustomerVIP::StopWaving() {
    // Clearing the flag ends the loop at its next check; stopping the routine also cuts the wait
    // in progress, which could otherwise last a whole interval.
    _canWave = false;
    if (_waveRoutine) StopRoutine(_waveRoutine);
    _waveRoutine = {};
}

void CustomerVIP::WaveToPlayer() {
    const bool granted = _isRequestGranted;
    // Stopping first means a repeated call restarts the waving and never leaves two sequences
    // running. Once the request is granted the call only stops it.
    StopWaving();
    if (!granted) _waveRoutine = StartRoutine(WaveSequence());
}

engine::Routine CustomerVIP::WaveSequence() {
    CustomLogger::Log(this, "Wave Sequence");
    _canWave = true;
    while (_canWave) {
        // Clears triggers left from earlier animations before the wave is requested.
        ResetAnimationTriggers();
        if (ActorAnimationHandler* handler = AnimHandler()) handler->WaveAnim();
        ShowStarEffect(true);
        ::Utilities::AudioUtility::PlaySound(introSound, false, 1.0f, 0.3f, nullptr);
        // Sorted here because the two values come from data in either order: x = 15 and y = 5
        // still wait between 5 and 15 seconds.
        const float lo = std::min(minMaxWaveInterval.x, minMaxWaveInterval.y);
        const float hi = std::max(minMaxWaveInterval.x, minMaxWaveInterval.y);
        const float wait = engine::Random::Range(lo, hi);
        // A zero interval still lets a frame pass between two calls.
        if (wait > 0.0f)
            co_await engine::WaitForSeconds(wait);
        else
            co_await engine::NextFrame();
    }
}

void CustomerVIP::ShowStarEffect(bool show) {
    engine::ParticleSystem* stars = starEffects.get();
    if (!stars) return;
    // Stopping only ends the emission, so stars already in the air live out their time.
    if (show)
        stars->Play(true);
    else
        stars->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void CustomerVIP::CancelWaveSequence() { StopWaving(); }

void CustomerVIP::RequestFinished(CustomerSettings* customerSettings, FrontDesk* frontDesk) {
    _customerSettings = customerSettings;
    // Both points are read again from the desk passed in; where the desk or its VIP place is
    // missing, the ones found by Initialize stay in use.
    if (ArrivalOrderPoint* place = frontDesk ? frontDesk->ArrivalPointVIP() : nullptr) _leavePoint = place->LeavePoint();
    if (engine::Transform* door = frontDesk ? frontDesk->GetEntryExitPoint() : nullptr) _exitPoint = FirstChild(door);
    // Without settings the reward is 0, but the success event and the departure still follow.
    const int amount = customerSettings ? customerSettings->Amount() : 0;
    if (::UI::ScorePopup* popup = _scorePopup.get()) {
        popup->gameObject().SetActive(true);
        popup->Show(amount);
    }
    ::Events::CurrencyEvents::AddMoney(amount);
    CustomerEvents::OnVIPCustomerSuccess.Raise();
    // The delay of 1.5 seconds leaves the popup time to be seen before the VIP walks off.
    Invoke(&CustomerVIP::Leave, kLeaveAfterRewardSeconds);
}

void CustomerVIP::Leave() {
    CustomerEvents::OnVIPCustomerLeft.Raise();
    // The waving has to end before the walk, or the next wave would reset the animation triggers
    // and play over the walking animation.
    StopWaving();
    ShowStarEffect(false);
    Move(_leavePoint.get(), [this] { Exit(); });
    // Without a way out the VIP still ends its visit.
    if (!_leavePoint) Exit();
}

void CustomerVIP::Exit() {
    Move(_exitPoint.get(), [this] { ExitCompleted(); });
    if (!_exitPoint) ExitCompleted();
}

void CustomerVIP::ExitCompleted() { gameObject().SetActive(false); }

}  // namespace Shop::Actors::Customers::Base

ENGINE_COMPONENT(Shop::Actors::Customers::Base::CustomerVIP)
