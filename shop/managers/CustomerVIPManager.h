#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/actors/CustomerVIP.h"
#include "shop/managers/CustomerSettings.h"

#include <functional>

class ShopCustomerUI;

namespace Shop {
class FrontDesk;
}

namespace Shop::Managers {

class ShopInfoManager;

// The VIP visits of the shop, on the customer manager's object: one VIP at a
// time, offering the shop's VIP jobs in turn. The index of the next job is
// saved under "Shop_VIP" and moves on by one whenever a job ends, however it
// ends. An accepted job is settled when the shop comes back from its level:
// the VIP pays after a win and leaves after a loss.
class CustomerVIPManager : public engine::Behaviour {
public:
    using CustomerVIP = Actors::Customers::Base::CustomerVIP;
    using CustomerSettings = Actors::Customers::Base::CustomerSettings;

    static constexpr float kRewardDelaySeconds = 0.5f;
    static constexpr float kLeaveAfterLossSeconds = 1.0f;

    static void Describe(engine::TypeInfo<CustomerVIPManager>& type);

    // The VIP now in the shop; none between visits.
    CustomerVIP* CurrentVIP() const { return _currentVIP.get(); }
    int JobIndex() const { return _jobIndex; }
    bool IsJobAccepted() const { return _isJobAccepted; }

    // Calls a VIP in; nothing while one is in the shop.
    void SpawnVIPCustomer();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnJobAccepted(CustomerSettings* settings);
    void OnJobSkipped();
    void OnJobEnded();
    void OnJobSucceeded(CustomerSettings* job);
    void OnJobFailed();
    // Runs `settle` after `delay` real seconds, or at once if a trip cuts
    // the wait short.
    void Settle(float delay, std::function<void()> settle);
    // Moves the job index on, round to the first after the last, and saves it.
    void SaveVIPData();
    int JobCount() const;
    ShopInfoManager* InfoManager() const;

    int _jobIndex = 0;
    engine::Ref<CustomerVIP> _currentVIP;
    engine::Ref<FrontDesk> _frontDesk;
    engine::Ref<ShopInfoManager> _shopInfoManager;
    bool _isJobAccepted = false;
    engine::Ref<ShopCustomerUI> _vipCustomerUI;
};

}  // namespace Shop::Managers
