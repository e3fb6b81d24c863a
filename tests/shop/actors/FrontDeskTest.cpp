/*
 * Checks how a desk spreads its arrival places along the table, makes room for a VIP, and hands
 * places and doors to customers. Each test starts from a desk built by hand, drives it through its
 * own methods and through raised CustomerEvents, then reads the places back. Shifts take time, so
 * the world is stepped before the shifted or reverted row is compared. A shift also needs a
 * customer at the middle place, so the tests that want one seat somebody before raising the VIP
 * event.
 */
#include "tests/shop/actors/ActorFixture.h"

#include "framework/events/CustomerEvents.h"
#include "shop/actors/Customer.h"
#include "shop/managers/ArrivalOrderPoint.h"
#include "shop/managers/FrontDesk.h"

#include <algorithm>
#include <cmath>

using namespace actor_tests;
using Shop::ArrivalOrderPoint;
using Shop::FrontDesk;
using Shop::Actors::Customers::Base::Customer;

namespace {

// A desk of six places (each with its order and leave points), a VIP point
// and two doors, as the shop scenes lay it out.
class Desk : public ActorFixture {
protected:
    static constexpr int kPlaces = 6;
    FrontDesk* desk = nullptr;
    std::vector<ArrivalOrderPoint*> points;

    // The desk object stays inactive until its points, VIP point and doors exist and are
    // referenced, so it becomes active with the whole layout wired. With tableLength at 12 the
    // spacing is 12 divided by the count: 6 for two places, 4 for three.
    void SetUp() override {
        ActorFixture::SetUp();
        auto& go = tw.Create("FrontDesk");
        go.SetActive(false);
        desk = &go.AddComponent<FrontDesk>();
        desk->tableLength = 12.0f;
        auto& parent = tw.Create("ArrivalPoints", &go.transform());
        parent.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
        for (int i = 0; i < kPlaces; ++i) {
            auto& p = tw.Create("Point" + std::to_string(i), &parent.transform());
            p.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            tw.Create("Order", &p.transform()).transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
            tw.Create("Leave", &p.transform()).transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
            points.push_back(&p.AddComponent<ArrivalOrderPoint>());
        }
        desk->arrivalOrderPointsParent = engine::Ref<engine::Transform>(&parent.transform());
        auto& vip = tw.Create("PointVIP", &go.transform());
        desk->arrivalPointVIP = engine::Ref<ArrivalOrderPoint>(&vip.AddComponent<ArrivalOrderPoint>());
        auto& doors = tw.Create("Doors", &go.transform());
        for (int i = 0; i < 2; ++i) tw.Create("Door" + std::to_string(i), &doors.transform());
        desk->entryExitPointsParent = engine::Ref<engine::Transform>(&doors.transform());
        go.SetActive(true);
    }

    // Values come in creation order, not from left to right, so index i is the same place in every
    // comparison.
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (auto* p : points) xs.push_back(p->transform().localPosition().x);
        return xs;
    }
    std::vector<bool> Active() const {
        std::vector<bool> a;
        for (auto* p : points) a.push_back(p->gameObject().activeSelf());
        return a;
    }
    Customer& NewCustomer() { return MakeActor<Customer>({0.0f, 0.0f, -6.0f}); }
    // One call is enough because the first free place in order is points[0], the middle one. It
    // needs a count of at least one and nobody at the middle yet.
    void SitAtTheMiddle() { desk->GetArrivalPoint(&NewCustomer()); }
};

// An expected x is m * 12 / count. For a VIP, the middle and right places move one spacing to the
// right. The left places stay put for an odd count and move one spacing outward for an even one:
// with three places 0 goes to 4 and -4 stays, with four places 0 goes to 3 and -3 goes to -6.
struct LayoutCase {
    int count;
    std::vector<float> layout;    // every child, inactive ones included
    std::vector<float> extended;  // with the row shifted for a VIP
};

class DeskLayouts : public Desk, public ::testing::WithParamInterface<LayoutCase> {};

// The size check guards the indexing below. A failed ASSERT leaves just this helper, and the
// calling test goes on.
void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "place " << i;
}

}  // namespace

TEST_P(DeskLayouts, SpreadsActivatesShiftsAndRevertsThePlaces) {
    const LayoutCase& c = GetParam();
    // From two places, so that a count of none has something to take away.
    desk->SetArrivalPointsCount(2);
    // A count of zero deactivates every place but keeps the positions of the previous count, which
    // is why its expected row has the spacing of 6 that belongs to two places.
    desk->SetArrivalPointsCount(c.count);
    ExpectXs(Xs(), c.layout);
    for (int i = 0; i < kPlaces; ++i) EXPECT_EQ(Active()[i], i < c.count) << "place " << i;
    // With no active place nobody can take the middle, and this case has no extended row to
    // compare.
    if (c.count == 0) return;
    SitAtTheMiddle();
    CustomerEvents::OnVIPCustomerArrived.Raise(nullptr);
    EXPECT_TRUE(desk->IsExtended());
    // Long enough for the shift to end; the next test relies on 0.1 seconds still being inside it.
    tw.StepSeconds(0.4f);
    ExpectXs(Xs(), c.extended);
    CustomerEvents::OnVIPCustomerLeft.Raise();
    tw.StepSeconds(0.4f);
    ExpectXs(Xs(), c.layout);
}

// Places alternate right and left of the middle: m = 0, -1, +1, -2, +2, -3.
INSTANTIATE_TEST_SUITE_P(
    Desk, DeskLayouts,
    ::testing::Values(LayoutCase{0, {0, -6, 6, -12, 12, -18}, {}},
                      LayoutCase{1, {0, -12, 12, -24, 24, -36}, {12, -12, 24, -24, 36, -36}},
                      LayoutCase{2, {0, -6, 6, -12, 12, -18}, {6, -12, 12, -18, 18, -24}},
                      LayoutCase{3, {0, -4, 4, -8, 8, -12}, {4, -4, 8, -8, 12, -12}},
                      LayoutCase{4, {0, -3, 3, -6, 6, -9}, {3, -6, 6, -9, 9, -12}},
                      LayoutCase{5, {0, -2.4f, 2.4f, -4.8f, 4.8f, -7.2f}, {2.4f, -2.4f, 4.8f, -4.8f, 7.2f, -7.2f}}),
    [](const auto& info) { return "Count" + std::to_string(info.param.count); });

// A new count in mid-shift must put the row straight onto the new layout. The later steps show
// that neither the interrupted shift nor the revert for the departing VIP moves it again.
TEST_F(Desk, ACountChangeWhileShiftedStillRevertsToTheExactLayout) {
    desk->SetArrivalPointsCount(3);
    SitAtTheMiddle();
    CustomerEvents::OnVIPCustomerArrived.Raise(nullptr);
    tw.StepSeconds(0.1f);  // in the middle of the shift
    desk->SetArrivalPointsCount(4);
    ExpectXs(Xs(), {0, -3, 3, -6, 6, -9});
    tw.StepSeconds(0.4f);
    ExpectXs(Xs(), {0, -3, 3, -6, 6, -9});
    CustomerEvents::OnVIPCustomerLeft.Raise();
    tw.StepSeconds(0.4f);
    std::vector<float> xs = Xs();
    ExpectXs(xs, {0, -3, 3, -6, 6, -9});
    std::sort(xs.begin(), xs.end());
    // Sorting brings equal positions side by side, so adjacent_find reaches the end only if no x
    // occurs twice.
    EXPECT_EQ(std::adjacent_find(xs.begin(), xs.end()), xs.end()) << "no two places on top of each other";
}

TEST_F(Desk, TheSameCountChangesNothingAndShiftingNeedsACustomerAtTheMiddle) {
    desk->SetArrivalPointsCount(3);
    // Switched off by hand as a marker: had the second call with the same count laid the row out
    // again, this place would be active once more.
    points[1]->gameObject().SetActive(false);
    desk->SetArrivalPointsCount(3);
    EXPECT_FALSE(points[1]->gameObject().activeSelf());
    CustomerEvents::OnVIPCustomerArrived.Raise(nullptr);
    EXPECT_FALSE(desk->IsExtended());
    CustomerEvents::OnVIPCustomerLeft.Raise();
    tw.StepSeconds(0.4f);
    ExpectXs(Xs(), {0, -4, 4, -8, 8, -12});
}

TEST_F(Desk, PlacesAreClaimedInOrderUntilTheOrderIsReceived) {
    desk->SetArrivalPointsCount(2);
    EXPECT_EQ(desk->MiddleArrivalPoint(), points[0]);
    Customer& first = NewCustomer();
    Customer& second = NewCustomer();
    Customer& third = NewCustomer();
    EXPECT_TRUE(desk->IsAvailable());
    EXPECT_EQ(desk->GetArrivalPoint(&first), points[0]);
    EXPECT_EQ(first.ArrivalPointIndex(), 0);
    EXPECT_EQ(desk->GetArrivalPoint(&second), points[1]);
    EXPECT_EQ(second.ArrivalPointIndex(), 1);
    EXPECT_FALSE(desk->IsAvailable());
    EXPECT_EQ(desk->GetArrivalPoint(&third), nullptr) << "the inactive places are never handed out";

    // The third customer holds no place, so its order must leave both holders where they are.
    CustomerEvents::OnOrderReceived.Raise(&third);
    EXPECT_FALSE(desk->IsAvailable()) << "only the holder's own order frees a place";
    CustomerEvents::OnOrderReceived.Raise(&first);
    EXPECT_EQ(points[0]->CurrentCustomer(), nullptr);
    EXPECT_EQ(desk->GetArrivalPoint(&third), points[0]);

    // The VIP's reservation holds a place as a customer does.
    CustomerEvents::OnOrderReceived.Raise(&third);
    points[0]->SetVIPCustomer(&third);
    EXPECT_FALSE(desk->IsAvailable());
    // OnVIPCustomerLeave ends the reservation, as OnVIPCustomerSuccess does below. It is a
    // different event from OnVIPCustomerLeft, which reverts the shifted row. The second customer
    // still holds points[1], so the desk's availability here depends on points[0] alone.
    CustomerEvents::OnVIPCustomerLeave.Raise();
    EXPECT_TRUE(desk->IsAvailable());
    points[0]->SetVIPCustomer(&third);
    CustomerEvents::OnVIPCustomerSuccess.Raise();
    EXPECT_TRUE(points[0]->IsAvailable());
    EXPECT_EQ(points[0]->OrderPoint()->gameObject().name, "Order");
    EXPECT_EQ(points[0]->LeavePoint()->gameObject().name, "Leave");
}

TEST_F(Desk, DoorsArePickedAtRandomAndNoDoorsGiveNone) {
    bool seen[2] = {false, false};
    // If both doors are equally likely, 50 draws miss one of them with a chance of 2 * 0.5^50,
    // about 2e-15.
    for (int i = 0; i < 50; ++i) {
        engine::Transform* door = desk->GetEntryExitPoint();
        ASSERT_NE(door, nullptr);
        seen[door->GetSiblingIndex()] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    desk->entryExitPointsParent->DetachChildren();
    EXPECT_EQ(desk->GetEntryExitPoint(), nullptr);
    // Going through one makes the step to zero a real change, since setting the current count
    // again does nothing.
    desk->SetArrivalPointsCount(1);
    desk->SetArrivalPointsCount(0);
    EXPECT_FALSE(desk->IsAvailable());
    // At a count of zero there is no spacing to divide the table into, and the position asked for
    // is 0.
    EXPECT_EQ(desk->GetPositionX(3), 0.0f);
}
