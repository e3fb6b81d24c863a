#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ChannelTypes.h"
#include "shop/managers/ArrivalOrderPoint.h"

namespace Shop {

// The places at the front desk: a row of arrival points spread along the
// desk, alternating right and left of the middle one, as many active as the
// customer capacity; the VIP's own point; the doors customers use. While a
// VIP waits beside a customer at the middle point the row is shifted aside.
class FrontDesk : public engine::Behaviour {
public:
    using Customer = Actors::Customers::Base::Customer;
    using CustomerSettings = Actors::Customers::Base::CustomerSettings;

    static constexpr float kShiftDuration = 0.35f;

    // Designer-set.
    float tableLength = 12.0f;
    engine::Ref<engine::Transform> entryExitPointsParent;
    engine::Ref<engine::Transform> arrivalOrderPointsParent;
    engine::Ref<ArrivalOrderPoint> arrivalPointVIP;
    int arrivalPointsCount = 0;

    static void Describe(engine::TypeInfo<FrontDesk>& type);

    ArrivalOrderPoint* ArrivalPointVIP() const { return arrivalPointVIP.get(); }
    ArrivalOrderPoint* MiddleArrivalPoint() const;
    bool IsAvailable() const { return FindAvailable() != nullptr; }
    bool IsExtended() const { return _extended; }

    // Claims the first free active place for the customer; none when full.
    ArrivalOrderPoint* GetArrivalPoint(Customer* customer);
    void SetArrivalPointsCount(int count);
    // The layout x of a place (0 when there are no places).
    float GetPositionX(int index) const;
    // A door picked at random; none when there are none.
    engine::Transform* GetEntryExitPoint() const;
    void ExtendPosition(CustomerSettings* settings);
    void RevertPositions();
    void AdjustPositions(bool extend);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ArrivalOrderPoint* FindAvailable() const;
    ArrivalOrderPoint* PointAt(int index) const;
    // Where a place stands with the row shifted (or not).
    float TargetX(int index, bool extended) const;

    bool _extended = false;
};

}  // namespace Shop
