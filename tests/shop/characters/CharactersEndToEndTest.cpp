/*
 * Plays a whole visit in a shop scene: three customers walk in, order, receive their crates and
 * leave, with a trip to another level in the middle. Tally counts the events each customer raises,
 * and Trip leaves the shop and returns by raising the UI events. The trip comes while the first
 * customer is waiting for its order and the last is still walking, so both situations have to
 * survive being hidden and resumed. The counts at the end show whether the return made anything
 * happen twice.
 */
#include "tests/shop/characters/CharactersFixture.h"

#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopContinuityManager.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace characters_tests;

namespace {

// What each customer said on the channel.
struct Tally {
    std::map<Customer*, int> arrived, placed, received;
    int released = 0;
    // Listener ids in the order of registration; the destructor picks them by index, so both lists
    // must keep the same order.
    std::vector<uint64_t> ids;
    // The listeners capture this, so a Tally has to stay where it was built until its destructor
    // removes them.
    Tally() {
        ids.push_back(CustomerEvents::OnArrived.AddListener([this](Customer* c) { ++arrived[c]; }));
        ids.push_back(CustomerEvents::OnOrderPlaced.AddListener([this](Customer* c) { ++placed[c]; }));
        ids.push_back(CustomerEvents::OnOrderReceived.AddListener([this](Customer* c) { ++received[c]; }));
        ids.push_back(CustomerEvents::OnRelease.AddListener([this] { ++released; }));
    }
    ~Tally() {
        CustomerEvents::OnArrived.RemoveListener(ids[0]);
        CustomerEvents::OnOrderPlaced.RemoveListener(ids[1]);
        CustomerEvents::OnOrderReceived.RemoveListener(ids[2]);
        CustomerEvents::OnRelease.RemoveListener(ids[3]);
    }
};

class CharactersEndToEnd : public CharactersFixture {
protected:
    // To the gravel machine's cargo level and back, as the refill button
    // and the level-end screen's next button do.
    void Trip() {
        int completed = 0;
        auto done = Shop::Managers::ShopContinuityManager::OnLoadCompleted.AddListener([&] { ++completed; });
        Brackwell::Events::UIEvents::RefillButtonClicked(gravel.get());
        ::Events::ShopEvents::LoadNextGrabLevel(gravel.get());
        ASSERT_TRUE(tw->StepUntil([&] { return completed == 1; }, 600));
        // The argument true takes in inactive objects; without it the search would pass over the
        // very customers this loop is about.
        for (Customer* c : engine::FindObjectsOfType<Customer>(true))
            EXPECT_FALSE(c->gameObject().activeInHierarchy()) << "hidden with the shop";
        tw->StepSeconds(1.0f);
        Brackwell::Events::UIEvents::OnNextLevelClicked.Raise();
        ASSERT_TRUE(tw->StepUntil([&] { return completed == 2; }, 600));
        Shop::Managers::ShopContinuityManager::OnLoadCompleted.RemoveListener(done);
    }
};

}  // namespace

TEST_F(CharactersEndToEnd, ThreeCustomersAreServedAndATripInTheMiddleChangesNothing) {
    OpenWithDesk("Shop_01");
    Tally tally;
    std::vector<Customer*> customers;
    for (int i = 0; i < 3; ++i) {
        customers.push_back(&LetIn());
        tw->StepSeconds(0.8f);
    }
    EXPECT_FALSE(desk->IsAvailable()) << "three places for three customers";
    Customer& first = *customers[0];
    ASSERT_TRUE(tw->StepUntil([&] { return first.HasArrived(); }, 1500));
    // Ordering before the trip puts the first customer in the waiting state, from which it must
    // resume without walking or announcing its arrival again.
    first.PlaceOrder();
    tw->Step();
    EXPECT_FALSE(customers[2]->HasArrived()) << "the trip comes while the last is still walking in";

    Trip();
    tw->Step(2);
    for (Customer* c : customers) EXPECT_TRUE(c->gameObject().activeInHierarchy());

    ASSERT_TRUE(tw->StepUntil(
        [&] { return std::all_of(customers.begin(), customers.end(), [](Customer* c) { return c->HasArrived(); }); },
        1500));
    for (Customer* c : customers) {
        // The first customer ordered before the trip, and the final tally allows each of them a
        // single order.
        if (c != &first) c->PlaceOrder();
    }
    // Gives the order bubbles time to reach full opacity and the customers time to settle on their
    // order points before both are measured.
    tw->StepSeconds(0.5f);
    std::vector<float> xs;
    for (Customer* c : customers) {
        SCOPED_TRACE(c->ArrivalPointIndex());
        ArrivalOrderPoint* place = desk->arrivalOrderPointsParent->GetChild(c->ArrivalPointIndex())
                                       ->gameObject().GetComponent<ArrivalOrderPoint>();
        EXPECT_EQ(c->transform().parent(), place->OrderPoint()) << "standing at its own order point";
        const engine::Vector3 off = c->transform().position() - place->OrderPoint()->position();
        // Height is left out of the distance and appears only in the failure message.
        EXPECT_LE(std::hypot(off.x, off.z), 0.02f) << off.x << " " << off.y << " " << off.z;
        EXPECT_NEAR(c->HUD()->group->alpha(), 1.0f, 1e-3f) << "the order bubble is up";
        xs.push_back(c->transform().position().x);
    }
    // Places alternate around the middle, so index order is not left to right; after sorting, the
    // two gaps are between true neighbours.
    std::sort(xs.begin(), xs.end());
    EXPECT_GT(xs[1] - xs[0], 0.9f);
    EXPECT_GT(xs[2] - xs[1], 0.9f);

    for (Customer* c : customers) {
        HandOver(*c);
        tw->StepSeconds(0.3f);
    }
    EXPECT_TRUE(desk->IsAvailable()) << "places free as soon as the orders are received";
    ASSERT_TRUE(tw->StepUntil(
        [&] {
            return std::none_of(customers.begin(), customers.end(),
                                [](Customer* c) { return c->gameObject().activeSelf(); });
        },
        2000));
    // Waits on after the last customer has gone, so a late duplicate event would still be counted.
    tw->StepSeconds(3.0f);

    // Each customer ordered, received and left once: the trip ran no walk or
    // state twice.
    EXPECT_EQ(tally.released, 3);
    for (Customer* c : customers) {
        // Indexing the map gives 0 for a customer that never raised the event, so a missing order
        // fails here as a plain mismatch.
        EXPECT_EQ(tally.placed[c], 1);
        EXPECT_EQ(tally.received[c], 1);
        EXPECT_GE(tally.arrived[c], 1);
        EXPECT_LE(tally.arrived[c], 2) << "at most once more after the trip, when it was waiting";
        EXPECT_TRUE(c->IsCarrying());
        EXPECT_NE(c->CurrentContainer(), nullptr);
        EXPECT_LT(c->transform().position().z, -6.2f) << "out of the door";
    }
    EXPECT_EQ(tally.arrived[&first], 1) << "the first had ordered: it waits again without walking";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}
