/*
 * Follows customers through a visit: in from the door, to the order point, through placing and
 * receiving an order, and out to the exit. The Visits fixture lays out the points and builds
 * customers with an order bubble and outfit parts, while Heard writes down the customer events in
 * the order they are raised. The tests drive Init, PlaceOrder and the hand-over themselves and
 * step the world between them. They compare events, parents, positions and recorded triggers, also
 * after the customers are switched off and on in mid-visit.
 */
#include "tests/shop/actors/ActorFixture.h"

#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/CustomerEvents.h"
#include "shop/actors/Customer.h"
#include "shop/ui/CustomerHUD.h"

#include <algorithm>
#include <memory>

using namespace actor_tests;
using Shop::Actors::Customers::Base::Customer;
using Shop::Actors::Customers::Base::CustomerType;
using Shop::Actors::Customers::UI::CustomerHUD;
using Utilities::MaterialPresetGroup;
using Utilities::MaterialSetRandomizer;

namespace {

// What the customer channel said, in order.
struct Heard {
    std::vector<std::string> events;
    // In the order in which the constructor subscribes. The destructor picks the ids by index, so
    // a channel added or moved in one place has to be changed in the other.
    std::vector<uint64_t> ids;
    // The listeners capture this object's address, so a Heard must stay where it was built and not
    // be copied or moved.
    Heard() {
        ids.push_back(CustomerEvents::OnGet.AddListener([this] { events.push_back("Get"); }));
        ids.push_back(CustomerEvents::OnArrived.AddListener([this](Customer*) { events.push_back("Arrived"); }));
        ids.push_back(CustomerEvents::OnOrderPlaced.AddListener([this](Customer*) { events.push_back("OrderPlaced"); }));
        ids.push_back(
            CustomerEvents::OnOrderReceived.AddListener([this](Customer*) { events.push_back("OrderReceived"); }));
        ids.push_back(CustomerEvents::OnRelease.AddListener([this] { events.push_back("Release"); }));
    }
    // The channels are static and outlive the test, so each listener has to be taken off again
    // before the vectors it writes to are gone.
    ~Heard() {
        CustomerEvents::OnGet.RemoveListener(ids[0]);
        CustomerEvents::OnArrived.RemoveListener(ids[1]);
        CustomerEvents::OnOrderPlaced.RemoveListener(ids[2]);
        CustomerEvents::OnOrderReceived.RemoveListener(ids[3]);
        CustomerEvents::OnRelease.RemoveListener(ids[4]);
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

class Visits : public ActorFixture {
protected:
    Shop::Products::Base::ShopMachineSettings gravel;
    engine::Transform* manager = nullptr;
    engine::Transform* arrival = nullptr;
    engine::Transform* order = nullptr;
    engine::Transform* leave = nullptr;
    engine::Transform* exit = nullptr;
    // Owns the outfit materials that the presets refer to. They are held by pointer so that their
    // addresses stay the same when the vector grows.
    std::vector<std::unique_ptr<engine::Material>> materials;
    Heard heard;

    void SetUp() override {
        ActorFixture::SetUp();
        auto& unit = tw.Create("Customers");
        // The manager sits below a root object of its own: the tests switch that root off and on,
        // and a leaving customer is moved up to it.
        manager = &tw.Create("CustomerManager", &unit.transform()).transform();
        auto& desk = Point("Desk", {0.0f, 0.0f, 2.0f}, 0.0f, manager);
        // The arrival point belongs to the desk, and the order and leave points to the arrival
        // point. The coordinates are still world positions: the order point is 1.5 in front of the
        // arrival point.
        arrival = &Point("Arrival", {0.0f, 0.0f, 0.0f}, 0.0f, &desk);
        order = &Point("Order", {0.0f, 0.0f, 1.5f}, 0.0f, arrival);
        leave = &Point("Leave", {2.0f, 0.0f, -1.0f}, 0.0f, arrival);
        auto& door = Point("Door", {-5.0f, 0.0f, -5.0f}, 0.0f, manager);
        exit = &Point("Exit", {-5.0f, 0.0f, -7.0f}, 0.0f, &door);
    }

    // A customer with its order bubble and `randomizers` outfit parts.
    template <class C = Recording<Customer>>
    C& NewCustomer(int randomizers = 2, CustomerType type = CustomerType::Normal) {
        // The function passed here runs while the customer is still inactive, so the bubble and
        // the outfit parts are there when it wakes.
        return MakeActor<C>({-5.0f, 0.0f, -5.0f}, manager, "Customer", [this, randomizers, type](engine::GameObject& go) {
            auto& bubble = tw.Create("Bubble", &go.transform());
            auto& hud = bubble.AddComponent<CustomerHUD>();
            auto& group = tw.Create("Group", &bubble.transform());
            group.AddComponent<engine::RectTransform>();
            hud.group = engine::Ref<engine::CanvasGroup>(&group.AddComponent<engine::CanvasGroup>());
            hud.iconImage = engine::Ref<engine::Image>(&tw.Create("Icon", &group.transform()).AddComponent<engine::Image>());
            for (int i = 0; i < randomizers; ++i) {
                auto& part = tw.Create("Part" + std::to_string(i), &go.transform());
                part.AddComponent<engine::MeshRenderer>();
                auto& r = part.AddComponent<MaterialSetRandomizer>();
                // Keeps a part from dressing itself, so a selected group can only come from the
                // customer.
                r.randomizeOnStart = false;
                for (int k = 0; k < 3; ++k) {
                    auto& m = *materials.emplace_back(std::make_unique<engine::Material>());
                    // The two digits are the part and the look, so Look12 is the third look of the
                    // second part.
                    m.name = "Look" + std::to_string(i) + std::to_string(k);
                    MaterialPresetGroup g;
                    g.presets.push_back({0, engine::Ref<engine::Material>(&m)});
                    r.presetGroups.push_back(g);
                }
            }
            go.GetComponent<Customer>()->type = type;
        });
    }
    // The order is part of what Init expects: arrival, order point, leave point, exit.
    std::vector<engine::Transform*> Waypoints() const { return {arrival, order, leave, exit}; }
    template <class C>
    void WalkIn(C& c) {
        // A failed ASSERT in here returns from WalkIn alone; the calling test goes on. The limit
        // of 900 frames keeps a customer that is stuck from hanging the run.
        c.Init(&gravel, {}, Waypoints());
        ASSERT_TRUE(tw.StepUntil([&] { return c.HasArrived(); }, 900));
    }
    // The test stands in for the worker's hand-over.
    engine::GameObject& HandOver(Customer& c) {
        auto& crate = tw.Create("Crate");
        // The crate is in the customer's hands before the order counts as received, since from
        // then on it waits and walks with carrying animations.
        c.PickupContainer(&crate.transform());
        c.ReceiveOrder();
        return crate;
    }
};

}  // namespace

TEST_F(Visits, AWholeVisitFromTheDoorToTheExit) {
    auto& c = NewCustomer();
    c.Init(&gravel, {}, Waypoints());
    // Raised inside Init, before any frame has run.
    EXPECT_EQ(heard.events, std::vector<std::string>{"Get"});
    ASSERT_TRUE(tw.StepUntil([&] { return c.transform().parent() == order; }, 900)) << "under its order point";
    ASSERT_TRUE(tw.StepUntil([&] { return c.HasArrived(); }, 900));
    // Exactly on its point, not just within the agent's stopping distance, since the customer is
    // now a child of that point.
    EXPECT_EQ(c.transform().localPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(heard.Count("Arrived"), 1);

    c.PlaceOrder();
    EXPECT_EQ(c.Last(), Id("IdleWaiting"));
    // Slightly longer than the bubble's pop-in of about 0.3 s.
    tw.StepSeconds(0.35f);
    EXPECT_NEAR(c.HUD()->group->alpha(), 1.0f, 1e-4f);

    HandOver(c);
    EXPECT_EQ(heard.events.back(), "OrderReceived");
    // 0.9 s is short of the one-second wait and the 0.2 s after it go past, so the departure falls
    // between 0.9 and 1.1 s.
    tw.StepSeconds(0.9f);
    EXPECT_EQ(c.transform().parent(), order) << "it waits a second before it leaves";
    tw.StepSeconds(0.2f);
    EXPECT_EQ(c.transform().parent(), &manager->root()) << "leaves the desk's points behind";
    EXPECT_EQ(c.Count(Id("WalkingCarry")), 1);
    // The visit ends with the customer switching itself off, so the test waits for that and not
    // for a position.
    ASSERT_TRUE(tw.StepUntil([&] { return !c.gameObject().activeSelf(); }, 1500));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"Get", "Arrived", "OrderPlaced", "OrderReceived", "Release"}));
    EXPECT_LE(Flat(c.transform().position(), exit->position()), 0.3f);
    EXPECT_EQ(c.Count(Id("Walking")), 2) << "in and on to the order point";
    EXPECT_EQ(c.Count(Id("WalkingCarry")), 2) << "to the leave point and out";
    EXPECT_EQ(c.Count(Id("IdleCarry")), 2) << "after the wait and at the leave point";
    EXPECT_EQ(c.Last(), Id("WalkingCarry")) << "it is gone before it could stand at the exit";
    tw.StepSeconds(1.0f);
    EXPECT_TRUE(c.gameObject().transform().parent()) << "kept, never destroyed";
}

TEST_F(Visits, OrdersOutOfTurnAreIgnored) {
    auto& c = NewCustomer();
    c.Init(&gravel, {}, Waypoints());
    // Init has only just been called and the customer is still at the door, so neither call may
    // raise an event.
    c.PlaceOrder();
    c.ReceiveOrder();
    EXPECT_EQ(heard.Count("OrderPlaced") + heard.Count("OrderReceived"), 0) << "not arrived yet";
    ASSERT_TRUE(tw.StepUntil([&] { return c.HasArrived(); }, 900));
    c.ReceiveOrder();
    EXPECT_EQ(heard.Count("OrderReceived"), 0) << "no order placed";
    c.PlaceOrder();
    c.PlaceOrder();
    EXPECT_EQ(heard.Count("OrderPlaced"), 1);
    HandOver(c);
    // HandOver has already delivered the order, so this second receipt, and the new order after
    // it, must change nothing.
    c.ReceiveOrder();
    c.PlaceOrder();
    EXPECT_EQ(heard.Count("OrderReceived"), 1);
    EXPECT_EQ(heard.Count("OrderPlaced"), 1);

    // A customer without a product still walks in and arrives, but its PlaceOrder is refused.
    auto& noOrder = NewCustomer();
    noOrder.Init(nullptr, {}, Waypoints());
    ASSERT_TRUE(tw.StepUntil([&] { return noOrder.HasArrived(); }, 900));
    noOrder.PlaceOrder();
    EXPECT_FALSE(noOrder.HasPlacedOrder()) << "nothing to order";
}

TEST_F(Visits, AVIPLeavesWithoutTheExtraCarryIdle) {
    auto& c = NewCustomer(2, CustomerType::VIP);
    WalkIn(c);
    c.PlaceOrder();
    HandOver(c);
    // Forgets the triggers of the way in and of the order, so the counts below cover only the time
    // after the hand-over.
    c.triggers.clear();
    // Just past the one-second wait, the moment at which a normal customer would first stand with
    // IdleCarry.
    tw.StepSeconds(1.05f);
    EXPECT_EQ(c.Count(Id("IdleCarry")), 0);
    tw.Step();
    EXPECT_EQ(c.Last(), Id("WalkingCarry"));
}

TEST_F(Visits, SpeedFollowsTheCustomerMovementUpgrade) {
    auto& walking = NewCustomer();
    auto& gone = NewCustomer();
    tw.Step();
    EXPECT_EQ(walking.Agent()->speed, 4.0f) << "no upgrades manager: the base speed";
    // Switched off before the upgrade is raised, so its speed stays at the 4 it had.
    gone.gameObject().SetActive(false);
    Events::ShopEvents::ApplyCustomerMovementUpgrade(100.0f);
    // The upgrade is a percentage on top of the base speed: 4 * (1 + 100 / 100) = 8. The later
    // upgrade of 0 gives 4 again, so each one is worked out from the base and not from the current
    // speed.
    EXPECT_EQ(walking.Agent()->speed, 8.0f);
    EXPECT_EQ(gone.Agent()->speed, 4.0f) << "a customer that has left hears nothing";
    Events::ShopEvents::ApplyCustomerMovementUpgrade(0.0f);
    EXPECT_EQ(walking.Agent()->speed, 4.0f);
}

TEST_F(Visits, TheOutfitDressesTwoPartsGivenOrAtRandom) {
    auto& c = NewCustomer(2);
    // A copy of the first part's third look. Later checks therefore compare the material it points
    // to, not the address of the group.
    MaterialPresetGroup chosen = c.GetComponentsInChildren<MaterialSetRandomizer>()[0]->presetGroups[2];
    // The first part is given its look; the empty second entry leaves that part to chance.
    c.Init(&gravel, {chosen, std::nullopt}, Waypoints());
    // The customer also keeps the look picked at random, so both entries are filled after Init,
    // whichever way they were chosen.
    ASSERT_TRUE(c.MaterialPresetGroups()[0] && c.MaterialPresetGroups()[1]);
    EXPECT_EQ(c.MaterialPresetGroups()[0]->presets[0].material.get(), chosen.presets[0].material.get());
    auto parts = c.GetComponentsInChildren<MaterialSetRandomizer>();
    EXPECT_EQ(parts[0]->selectedGroup()->presets[0].material.get(), chosen.presets[0].material.get());
    EXPECT_NE(parts[1]->selectedGroup(), nullptr);

    auto& crowded = NewCustomer(3);
    // The message is logged when the customer is built, before Init is called.
    EXPECT_TRUE(tw.log().Contains("only the first 2 are dressed"));
    crowded.Init(&gravel, {}, Waypoints());
    auto three = crowded.GetComponentsInChildren<MaterialSetRandomizer>();
    EXPECT_NE(three[0]->selectedGroup(), nullptr);
    EXPECT_NE(three[1]->selectedGroup(), nullptr);
    EXPECT_EQ(three[2]->selectedGroup(), nullptr) << "the third keeps the template's look";
}

TEST_F(Visits, ATripWhileWaitingOrOrderingResumesTheSameStep) {
    auto& c = NewCustomer();
    WalkIn(c);
    engine::GameObject& unit = manager->root().gameObject();
    // Switching off the root takes the customer and its points with it, as a trip away from the
    // shop would. The state ends but is remembered, and ShopActive restarts it.
    unit.SetActive(false);
    tw.Step(3);
    unit.SetActive(true);
    Events::ShopEvents::ShopActive();
    ASSERT_TRUE(tw.StepUntil([&] { return heard.Count("Arrived") == 2; }, 300))
        << "a waiting customer walks to its point again and says it has arrived";
    EXPECT_LE(Flat(c.transform().position(), order->position()), 0.05f);

    c.PlaceOrder();
    tw.StepSeconds(0.4f);
    unit.SetActive(false);
    // Forced to zero while inactive, so the full alpha checked below can only come from the bubble
    // being shown again.
    c.HUD()->group->SetAlpha(0.0f);
    unit.SetActive(true);
    Events::ShopEvents::ShopActive();
    tw.StepSeconds(0.4f);
    EXPECT_NEAR(c.HUD()->group->alpha(), 1.0f, 1e-4f) << "the order bubble shows again";
    // Resuming shows the bubble but doesn't place the order a second time.
    EXPECT_EQ(heard.Count("OrderPlaced"), 1);

    HandOver(c);
    // Half of the second's wait is used up before the interruption. If the wait went on from
    // there, the 0.9 s after the resume would make 1.4 s and the customer would already have left
    // its point.
    tw.StepSeconds(0.5f);
    unit.SetActive(false);
    unit.SetActive(true);
    Events::ShopEvents::ShopActive();
    tw.StepSeconds(0.9f);
    EXPECT_EQ(c.transform().parent(), order) << "the second's wait starts again";
    ASSERT_TRUE(tw.StepUntil([&] { return !c.gameObject().activeSelf(); }, 1500));
    // In spite of three interruptions, the visit is released and the order received once each.
    EXPECT_EQ(heard.Count("Release"), 1);
    EXPECT_EQ(heard.Count("OrderReceived"), 1);
}
