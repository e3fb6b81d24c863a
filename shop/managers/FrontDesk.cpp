/*
 * Spreads the arrival points along the desk, hands free ones to customers and slides the row aside
 * while a VIP is there. The children of arrivalOrderPointsParent form the row, and a child's index
 * alone decides its spot: 0 is the middle, odd ones lie left of it and even ones right.
 * SetArrivalPointsCount lays the row out, and the two VIP events move it through AdjustPositions,
 * with _extended keeping a shift from being applied or undone twice.
 */
#include "shop/managers/FrontDesk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/events/CustomerEvents.h"

#include <algorithm>

namespace Shop {

void FrontDesk::Describe(engine::TypeInfo<FrontDesk>& type) {
    type.Base<engine::Behaviour>()
        .Field("tableLength", &FrontDesk::tableLength)
        .Field("entryExitPointsParent", &FrontDesk::entryExitPointsParent)
        .Field("arrivalOrderPointsParent", &FrontDesk::arrivalOrderPointsParent)
        .Field("arrivalPointVIP", &FrontDesk::arrivalPointVIP)
        .Field("arrivalPointsCount", &FrontDesk::arrivalPointsCount)
        .Operation("RevertPositions", &FrontDesk::RevertPositions);
}

void FrontDesk::OnEnable() {
    CustomerEvents::OnVIPCustomerArrived.Add(this, &FrontDesk::ExtendPosition);
    CustomerEvents::OnVIPCustomerLeft.Add(this, &FrontDesk::RevertPositions);
}

void FrontDesk::OnDisable() {
    CustomerEvents::OnVIPCustomerArrived.Remove(this, &FrontDesk::ExtendPosition);
    CustomerEvents::OnVIPCustomerLeft.Remove(this, &FrontDesk::RevertPositions);
}

// Gives null for a missing parent or an index outside the children, so callers test the result
// instead of checking the range themselves.
ArrivalOrderPoint* FrontDesk::PointAt(int index) const {
    engine::Transform* parent = arrivalOrderPointsParent.get();
    if (!parent || index < 0 || index >= parent->childCount()) return nullptr;
    return parent->GetChild(index)->GetComponent<ArrivalOrderPoint>();
}

ArrivalOrderPoint* FrontDesk::MiddleArrivalPoint() const { return PointAt(0); }

ArrivalOrderPoint* FrontDesk::FindAvailable() const {
    engine::Transform* parent = arrivalOrderPointsParent.get();
    if (!parent) return nullptr;
    // Child order is the order of preference: the middle fills first, then the places on alternate
    // sides, further and further out.
    for (int i = 0; i < parent->childCount(); ++i) {
        ArrivalOrderPoint* point = PointAt(i);
        if (point && point->gameObject().activeSelf() && point->IsAvailable()) return point;
    }
    return nullptr;
}

ArrivalOrderPoint* FrontDesk::GetArrivalPoint(Customer* customer) {
    ArrivalOrderPoint* point = FindAvailable();
    if (point) point->SetCustomer(customer);
    return point;
}

// Odd indices count leftwards and even ones rightwards, so m runs 0, -1, 1, -2, 2. With
// tableLength 12 and 3 places one step is 4, and indices 0, 1, 2 stand at 0, -4, 4.
float FrontDesk::GetPositionX(int index) const {
    if (arrivalPointsCount <= 0) return 0.0f;
    const int m = (index % 2 == 1 ? -1 : 1) * (index - index / 2);
    return tableLength * static_cast<float>(m) / static_cast<float>(arrivalPointsCount);
}

float FrontDesk::TargetX(int index, bool extended) const {
    float x = GetPositionX(index);
    if (!extended || arrivalPointsCount <= 0) return x;
    const bool odd = index % 2 == 1;
    // With an odd count the places left of the middle stay where they are.
    if (odd && arrivalPointsCount % 2 == 1) return x;
    // One spacing outwards. With an even count both sides move: 4 places on a length of 12 go from
    // 0, -3, 3, -6 to 3, -6, 6, -9. With an odd count only the even indices do: 3 places go from
    // 0, -4, 4 to 4, -4, 8.
    const float shift = tableLength / static_cast<float>(arrivalPointsCount);
    return x + (odd ? -shift : shift);
}

void FrontDesk::SetArrivalPointsCount(int count) {
    count = std::max(count, 0);
    if (count == arrivalPointsCount) return;
    arrivalPointsCount = count;
    engine::Transform* parent = arrivalOrderPointsParent.get();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        child->gameObject().SetActive(i < count);
        // No places: nothing to spread them over, they keep where they were.
        if (count == 0) continue;
        // A shift still under way would carry the place off its new spot.
        engine::Tweens::Kill(*child);
        engine::Vector3 p = child->localPosition();
        p.x = GetPositionX(i);
        child->SetLocalPosition(p);
    }
}

engine::Transform* FrontDesk::GetEntryExitPoint() const {
    engine::Transform* parent = entryExitPointsParent.get();
    if (!parent || parent->childCount() == 0) return nullptr;
    return parent->GetChild(engine::Random::Range(0, parent->childCount()));
}

// Shifts only when a customer holds the middle; with the middle free the event leaves both the row
// and _extended alone.
void FrontDesk::ExtendPosition(CustomerSettings*) {
    ArrivalOrderPoint* middle = MiddleArrivalPoint();
    if (!middle || !middle->CurrentCustomer() || _extended) return;
    _extended = true;
    AdjustPositions(true);
}

void FrontDesk::RevertPositions() {
    if (!_extended) return;
    _extended = false;
    AdjustPositions(false);
}

void FrontDesk::AdjustPositions(bool extend) {
    engine::Transform* parent = arrivalOrderPointsParent.get();
    if (!parent || arrivalPointsCount <= 0) return;
    // Each place goes to its own spot for the present count, so a revert
    // after the count changed brings the row back to its layout exactly.
    for (int i = 0; i < parent->childCount(); ++i) {
        // These places have the same target shifted or not, as TargetX decides, so they need no
        // tween.
        if (i % 2 == 1 && arrivalPointsCount % 2 == 1) continue;
        engine::Transform* child = parent->GetChild(i);
        engine::Tweens::Kill(*child);
        engine::TransformTweens::LocalMoveX(*child, TargetX(i, extend), kShiftDuration);
    }
}

}  // namespace Shop

ENGINE_COMPONENT(Shop::FrontDesk)
