/*
 * Carries one VIP at a time from arrival to settlement. SpawnVIPCustomer reads the saved job
 * index, creates the VIP and gives it that job. The player then skips it, which ends the visit at
 * once, or accepts it, and the end of the trip settles it as won or lost after a short delay. Each
 * of these endings saves the next index and drops _currentVIP, which must be empty before another
 * VIP can come.
 */
#include "shop/managers/CustomerVIPManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CustomerEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/FrontDesk.h"
#include "shop/managers/ShopDataManager.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/managers/ShopInfoSettings.h"
#include "shop/ui/ShopCustomerUI.h"

#include <fmt/format.h>

#include <memory>

namespace Shop::Managers {

using Brackwell::Events::UIEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

void CustomerVIPManager::Describe(engine::TypeInfo<CustomerVIPManager>& type) {
    type.Base<engine::Behaviour>().Operation("SpawnVIPCustomer", &CustomerVIPManager::SpawnVIPCustomer);
}

void CustomerVIPManager::Awake() {
    _frontDesk = engine::Ref<FrontDesk>(GetComponentInChildren<FrontDesk>(true));
    _shopInfoManager = engine::Ref<ShopInfoManager>(ShopInfoManager::Instance());
}

void CustomerVIPManager::Start() { _vipCustomerUI = engine::FindObjectOfType<ShopCustomerUI>(); }

void CustomerVIPManager::OnEnable() {
    UIEvents::OnAcceptVIPJobClicked.Add(this, &CustomerVIPManager::OnJobAccepted);
    UIEvents::OnSkipVIPJobClicked.Add(this, &CustomerVIPManager::OnJobSkipped);
    ShopEvents::OnGrabberJobEnded.Add(this, &CustomerVIPManager::OnJobEnded);
}

void CustomerVIPManager::OnDisable() {
    UIEvents::OnAcceptVIPJobClicked.Remove(this, &CustomerVIPManager::OnJobAccepted);
    UIEvents::OnSkipVIPJobClicked.Remove(this, &CustomerVIPManager::OnJobSkipped);
    ShopEvents::OnGrabberJobEnded.Remove(this, &CustomerVIPManager::OnJobEnded);
}

ShopInfoManager* CustomerVIPManager::InfoManager() const {
    return _shopInfoManager ? _shopInfoManager.get() : ShopInfoManager::Instance();
}

// Gives 0 when the settings are unavailable, so callers treat that like an empty job list.
int CustomerVIPManager::JobCount() const {
    ShopInfoManager* manager = InfoManager();
    ShopInfoSettings* info = manager ? manager->Info() : nullptr;
    return info ? static_cast<int>(info->VipCustomerSettings().size()) : 0;
}

void CustomerVIPManager::SpawnVIPCustomer() {
    if (_currentVIP) return;
    ShopInfoManager* manager = InfoManager();
    ShopInfoSettings* info = manager ? manager->Info() : nullptr;
    ShopDataManager* data = ShopDataManager::Instance();
    if (!info || !data) {
        CustomLogger::LogWarning(this, "No shop settings or shop data: no VIP comes");
        return;
    }
    _jobIndex = data->LoadVIPData().jobIndex;
    CustomLogger::Log(this, fmt::format("Job Index: {0}", _jobIndex));
    const int count = JobCount();
    if (count == 0) {
        CustomLogger::LogWarning(this, "The shop has no VIP jobs: no VIP comes");
        return;
    }
    // The settings warn about a saved index that a shortened list no longer
    // reaches; the jobs come round, so the index wraps and goes on from there.
    CustomerSettings* settings = info->GetVIPSettings(_jobIndex);
    // The second modulo handles negatives, since % keeps the sign in C++. With 3 jobs, 4 becomes 1
    // and -1 becomes 2.
    _jobIndex = ((_jobIndex % count) + count) % count;
    if (!settings) {
        // An empty entry would stop every later VIP; it costs this call only.
        SaveVIPData();
        return;
    }
    engine::GameObject* prefab = info->VipCustomerPrefab();
    // Checked before the object is made, so _currentVIP can be used below without a null test.
    if (!prefab || !prefab->GetComponent<CustomerVIP>()) {
        CustomLogger::LogWarning(this, "The shop's VIP template is missing or has no CustomerVIP: no VIP comes");
        return;
    }
    if (!_frontDesk) {
        CustomLogger::LogWarning(this, "No front desk among the children: no VIP comes");
        return;
    }
    engine::GameObject& go = engine::Instantiate(*prefab, &transform());
    _currentVIP = go.GetComponent<CustomerVIP>();
    if (engine::Transform* door = _frontDesk->GetEntryExitPoint()) go.transform().SetPosition(door->position());
    _currentVIP->Initialize(settings, _frontDesk.get());
    if (_vipCustomerUI) _vipCustomerUI->ResetJobAcceptedState();
}

void CustomerVIPManager::OnJobAccepted(CustomerSettings*) {
    _isJobAccepted = true;
    if (_currentVIP) _currentVIP->SetRequestGranted(true);
}

// A skipped job is passed over: the next VIP brings the following one.
void CustomerVIPManager::OnJobSkipped() {
    SaveVIPData();
    _currentVIP.Reset();
    _isJobAccepted = false;
}

void CustomerVIPManager::OnJobEnded() {
    // Trips that end without an accepted job, such as a refill, are ignored. Clearing the flag
    // first also makes a repeated event harmless.
    if (!_isJobAccepted) return;
    _isJobAccepted = false;
    ShopInfoManager* manager = InfoManager();
    ShopInfoSettings* info = manager ? manager->Info() : nullptr;
    // The job must be read before SaveVIPData below moves the index on, or the reward would come
    // from the next job.
    CustomerSettings* job = info && JobCount() > 0 ? info->GetVIPSettings(_jobIndex) : nullptr;
    ShopDataManager* data = ShopDataManager::Instance();
    if (_vipCustomerUI) _vipCustomerUI->Stop();
    // The delayed calls may run after this manager is gone; the reference lets them notice.
    engine::Ref<CustomerVIPManager> self(this);
    if (data && data->FailedLevel()) {
        Settle(kLeaveAfterLossSeconds, [self] {
            if (self) self->OnJobFailed();
        });
    } else {
        engine::Ref<CustomerSettings> played(job);
        Settle(kRewardDelaySeconds, [self, played] {
            if (self) self->OnJobSucceeded(played.get());
        });
    }
    // The index advances after a win or a loss alike, without waiting for the delayed settlement.
    SaveVIPData();
}

void CustomerVIPManager::Settle(float delay, std::function<void()> settle) {
    // The next trip kills every tween as it starts, this call too: a player
    // who taps a refill within that moment still gets the reward, and the
    // VIP still goes, or it would stand at the desk and no VIP come again.
    auto once = std::make_shared<std::function<void()>>(std::move(settle));
    // The timer and the kill callback each get a copy of this, but the copies share one function.
    // Whichever runs first takes it out and empties the slot before calling it, so the settlement
    // happens once.
    auto run = [once] {
        if (!*once) return;
        std::function<void()> f = std::move(*once);
        *once = nullptr;
        f();
    };
    engine::Tweens::DelayedCall(delay, run, true).SetOwner(*this).OnKill(run);
}

void CustomerVIPManager::OnJobFailed() {
    // The desk places hear this event and give up their VIP reservation.
    CustomerEvents::OnVIPCustomerLeave.Raise();
    _currentVIP.Reset();
}

void CustomerVIPManager::OnJobSucceeded(CustomerSettings* job) {
    if (_currentVIP) _currentVIP->RequestFinished(job, _frontDesk.get());
    _currentVIP.Reset();
}

void CustomerVIPManager::SaveVIPData() {
    const int count = JobCount();
    // With 3 jobs the index goes 0, 1, 2 and back to 0; with no jobs it becomes 0.
    _jobIndex = _jobIndex < count - 1 ? _jobIndex + 1 : 0;
    CustomLogger::Log(this, fmt::format("Job Index: {0}", _jobIndex));
    if (ShopDataManager* data = ShopDataManager::Instance())
        data->SaveVIPData(ShopDataManager::VIPRecord(_jobIndex));
}

}  // namespace Shop::Managers

ENGINE_COMPONENT(Shop::Managers::CustomerVIPManager)
