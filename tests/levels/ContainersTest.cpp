/*
 * Checks the parts that collect cargo and carry it off, and the two events that tie them together.
 * A blocker or funnel counts bodies entering its trigger, closes and raises OnFull when it has
 * enough, and opens again on OnReady. The movers, trucks and transporters answer OnFull by
 * bringing up the next container and then raising OnReady. Tests of one side stand in for the
 * other by calling ContainerEvents::Full or Ready themselves.
 */
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/events/ContainerEvents.h"
#include "levels/transport/CargoContainerMover.h"
#include "levels/transport/CargoGoalBlocker.h"
#include "levels/transport/FunnelController.h"
#include "levels/transport/TransportManager.h"
#include "levels/transport/Transporter.h"
#include "levels/transport/TruckController.h"
#include "tests/levels/LevelFixture.h"

#include <gmock/gmock.h>

using Events::ContainerEvents;
using levels_test::LevelFixture;

namespace {

// Counts both container events for the length of a test, so that a test can tell one announcement
// from a repeated one.
class Containers : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        fulls = ContainerEvents::OnFull.AddListener([this] { ++full; });
        readies = ContainerEvents::OnReady.AddListener([this] { ++ready; });
    }
    void TearDown() override {
        // The listeners capture this fixture while the events are shared beyond it, so they must
        // be gone before the fixture is destroyed.
        ContainerEvents::OnFull.RemoveListener(fulls);
        ContainerEvents::OnReady.RemoveListener(readies);
        LevelFixture::TearDown();
    }
    // `n` weightless bodies dropped into the volume at the origin at once;
    // `cargo` false leaves out the Cargo.
    void Drop(int n, bool cargo = true) {
        for (int i = 0; i < n; ++i) {
            auto& go = tw.Create("Item");
            go.SetActive(false);
            // Items of radius 0.05 set 0.1 apart touch without overlapping, so they are not pushed
            // out of each other. The whole row stays well inside a mouth that reaches 2 units each
            // way.
            go.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
            go.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
            go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            if (cargo) go.AddComponent<Cargo>();
            go.SetActive(true);
        }
        tw.Step(3);
    }
    // A trigger box returned inactive: the caller adds its controller, sets the fields and then
    // switches it on.
    engine::GameObject& Mouth() {
        auto& go = tw.Create("Mouth");
        go.SetActive(false);
        go.AddComponent<engine::BoxCollider>().SetSize({4, 4, 4});
        go.GetComponent<engine::BoxCollider>()->SetTrigger(true);
        go.AddComponent<engine::Rigidbody>().SetKinematic(true);
        return go;
    }
    TransportManager& AddTransport(int capacity) {
        // Switched off around the addition so that the capacity is set before the component wakes.
        gm->gameObject().SetActive(false);
        auto& transport = gm->gameObject().AddComponent<TransportManager>();
        transport.maxCapacity = capacity;
        gm->gameObject().SetActive(true);
        return transport;
    }

    int full = 0;
    int ready = 0;
    engine::Event<>::ListenerId fulls = 0, readies = 0;
};

TEST_F(Containers, TheBlockerClosesAtTheEntryPastItsCapacityAndOpensWhenReady) {
    MakeLevel(12, {50, 50});
    auto& go = Mouth();
    auto& row = tw.Create("Row");
    for (int i = 0; i < 3; ++i) tw.Create("Container", &row.transform());
    auto& blocker = go.AddComponent<CargoGoalBlocker>();
    blocker.containerParent = &row.transform();
    go.SetActive(true);
    tw.Step();
    // Twelve items shared among the row's three containers make 4 each.
    EXPECT_EQ(blocker.containerCapacity(), 4);
    EXPECT_TRUE(blocker.isOpen());
    Drop(3);
    Drop(1, false);  // anything counts
    EXPECT_EQ(blocker.counter(), 4);
    EXPECT_EQ(full, 0);
    Drop(1);
    EXPECT_EQ(full, 1);
    EXPECT_FALSE(blocker.isOpen());
    EXPECT_EQ(blocker.counter(), 0);
    ContainerEvents::Ready();
    EXPECT_TRUE(blocker.isOpen());
}

TEST_F(Containers, ABlockerOverAnEmptyRowClosesAtOnceAndOneWithoutACarrierNeverFills) {
    MakeLevel(12, {50, 50});
    auto& go = Mouth();
    auto& row = tw.Create("EmptyRow");
    go.AddComponent<CargoGoalBlocker>().containerParent = &row.transform();
    go.SetActive(true);
    tw.Step();
    Drop(1);
    EXPECT_EQ(full, 1);

    auto& lone = Mouth();
    // Far outside the first mouth, so that neither counts the other's items. Drop places its items
    // at the origin, hence the ones made by hand below.
    lone.transform().SetPosition({20, 0, 0});
    auto& alone = lone.AddComponent<CargoGoalBlocker>();
    lone.SetActive(true);
    tw.Step();
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "never fills"));
    for (int i = 0; i < 3; ++i) {
        auto& item = tw.Create("Item");
        item.transform().SetPosition({20, 0, 0});
        item.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        item.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    }
    tw.Step(3);
    EXPECT_EQ(alone.counter(), 3);
    EXPECT_EQ(full, 1);
}

TEST_F(Containers, TheFunnelFillsAtItsCapacityCountingOnlyCargo) {
    MakeLevel(12, {50, 50});
    auto& transport = AddTransport(3);
    transport.SetEnabled(false);  // no transporters: only its capacity is read
    auto& go = Mouth();
    auto& funnel = go.AddComponent<Funnel::FunnelController>();
    go.SetActive(true);
    tw.Step(4);  // opened when the level is ready
    EXPECT_TRUE(funnel.isOpen());
    Drop(2, false);
    Drop(2);
    EXPECT_EQ(funnel.itemTruckCounter, 2);
    // The third cargo item fills the funnel at exactly its capacity of 3, whereas the blocker
    // closes on the item after its capacity. The two items without Cargo have not counted.
    Drop(1);
    EXPECT_EQ(full, 1);
    EXPECT_FALSE(funnel.isOpen());
    ContainerEvents::Ready();
    EXPECT_TRUE(funnel.isOpen());
    EXPECT_EQ(funnel.itemTruckCounter, 0);
}

TEST_F(Containers, ARowOfContainersSlidesOnAndIsReady) {
    auto& row = tw.Create("Row");
    row.AddComponent<CargoContainerMover>();
    tw.Step();
    // The slide takes about a second, and the row is announced ready at its end, not at its start:
    // nothing at 0.9 s, once by 1.1 s.
    ContainerEvents::Full();
    tw.StepSeconds(0.9f);
    EXPECT_EQ(ready, 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(ready, 1);
    EXPECT_NEAR(row.transform().position().x, -22.0f, 1e-3f);
}

TEST_F(Containers, FourTrucksQueueAndTheFullOneIsReplaced) {
    auto& truck = tw.Create("Truck");
    truck.SetActive(false);
    auto& go = tw.Create("Trucks");
    auto& trucks = go.AddComponent<TruckController>();
    trucks.truckPrefab = &truck;
    tw.StepSeconds(4.5f);
    ASSERT_EQ(trucks.Trucks().size(), 4u);
    std::vector<float> z;
    for (auto& t : trucks.Trucks()) z.push_back(t->transform().position().z);
    EXPECT_THAT(z, testing::ElementsAre(23.0f, 28.0f, 33.0f, 38.0f));
    // Kept for comparison and not dereferenced later, since the replaced truck may no longer exist
    // by then.
    engine::GameObject* front = trucks.Trucks().front().get();
    ContainerEvents::Full();
    tw.StepSeconds(1.1f);
    EXPECT_EQ(ready, 1);
    tw.StepSeconds(1.1f);
    ASSERT_EQ(trucks.Trucks().size(), 4u);
    EXPECT_NE(trucks.Trucks().front().get(), front);
    z.clear();
    for (auto& t : trucks.Trucks()) z.push_back(t->transform().position().z);
    EXPECT_THAT(z, testing::ElementsAre(23.0f, 28.0f, 33.0f, 38.0f));
}

struct QueueCase {
    int threshold;  // the level's clear threshold (percent of 1000 items)
    // The threshold divided by the capacity of 150, rounded up: 450 needs exactly 3 transporters,
    // while 451 leaves one item over and needs a fourth.
    int maxCount;
};

class TransportQueue : public Containers, public testing::WithParamInterface<QueueCase> {};

TEST_P(TransportQueue, BringsWhatTheLevelNeedsAndStopsAfterTheLast) {
    const QueueCase c = GetParam();
    // Given as a percentage: 450 becomes 45.0, which is 450 of the 1000 items, and 451 becomes
    // 45.1.
    MakeLevel(1000, {10, static_cast<float>(c.threshold) / 10.0f});
    auto& templ = tw.Create("Barge");
    templ.SetActive(false);
    templ.AddComponent<Transporters::Transporter>();
    auto& transport = AddTransport(150);
    // The transport is already active here, so these fields are set in time only because no step
    // has run since AddTransport.
    transport.prefabs = {engine::Ref<engine::GameObject>(&templ)};
    transport.moveDuration = 0.5f;
    tw.StepSeconds(3.0f);
    EXPECT_EQ(transport.maxCount, c.maxCount);
    auto queue = transport.Transporters();
    ASSERT_EQ(static_cast<int>(queue.size()), c.maxCount);
    EXPECT_NEAR(queue[0]->transform().position().z, 34.0f, 1e-3f);
    EXPECT_NEAR(queue[1]->transform().position().z, 94.0f, 1e-3f);
    for (int i = 1; i <= c.maxCount; ++i) {
        ContainerEvents::Full();
        tw.StepSeconds(0.6f);
        EXPECT_EQ(transport.transportedCount, i);
        // The last full transporter has no successor to bring up, so no ready event follows it.
        // For three transporters the count runs 1, 2, 2.
        EXPECT_EQ(ready, std::min(i, c.maxCount - 1));
    }
    EXPECT_EQ(transport.Transporters().size(), 1u);  // the last full one stays where it stopped
}

INSTANTIATE_TEST_SUITE_P(Containers, TransportQueue, testing::Values(QueueCase{450, 3}, QueueCase{451, 4}));

// Each case spoils one setting and leaves the others usable, so the single warning can be put down
// to that setting.
struct TransportFault {
    int capacity;
    bool withTemplate;
    bool curvedWithoutPoints;
};

class TransportFaults : public Containers, public testing::WithParamInterface<TransportFault> {};

TEST_P(TransportFaults, WarnAndBringNothing) {
    const TransportFault c = GetParam();
    MakeLevel(100, {50, 50});
    auto& templ = tw.Create("Barge");
    templ.SetActive(false);
    templ.AddComponent<Transporters::Transporter>();
    // Not done through AddTransport, because here the template and the path must also be set
    // before the component wakes.
    gm->gameObject().SetActive(false);
    auto& transport = gm->gameObject().AddComponent<TransportManager>();
    transport.maxCapacity = c.capacity;
    if (c.withTemplate) transport.prefabs = {engine::Ref<engine::GameObject>(&templ)};
    if (c.curvedWithoutPoints) {
        transport.pathType = TransportManager::PathType::Curved;
        transport.path = &tw.Create("Path").AddComponent<engine::TweenPathComponent>();
    }
    gm->gameObject().SetActive(true);
    tw.StepSeconds(1.0f);
    EXPECT_TRUE(transport.Transporters().empty());
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 1) << testing::PrintToString(tw.log().Texts());
}

INSTANTIATE_TEST_SUITE_P(Containers, TransportFaults,
                         testing::Values(TransportFault{0, true, false}, TransportFault{150, false, false},
                                         TransportFault{150, true, true}));

}  // namespace
