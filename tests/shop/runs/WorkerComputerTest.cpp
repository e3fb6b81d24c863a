/*
 * Puts one hired worker through the computer branch of its states, on a small set built by hand: a
 * computer, an entry point and a marker to stand on. The test starts the walking state itself,
 * steps until the operating state takes over, then reads position, heading and timer. The computer
 * is built before the worker is hired, because the new worker is expected to hold it one step
 * later.
 */
#include "tests/shop/runs/RunsFixture.h"

#include "engine/render/MeshRenderer.h"
#include "shop/actors/ShopComputer.h"
#include "shop/actors/WorkerStates.h"
#include "shop/actors/WorkerTargetPosition.h"
#include "shop/ui/WorkerTimerUI.h"

#include <cmath>

using namespace runs_tests;
using Events::ShopEvents;
namespace States = Shop::Actors::Workers::States;

namespace {

class WorkerComputerTest : public RunsFixture {};

// The computer's path, started by hand (nothing in the cycle leads there):
// the walk to the entry point, then the worker set on its marker, turned as
// the marker is, typing through its computer time, and staying there.
TEST_F(WorkerComputerTest, AWorkerWalksToTheComputerStandsOnItsMarkerAndTypes) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    auto& computer = tw->Create("Computer");
    computer.transform().SetPosition({1.5f, 0.0f, -0.8f});
    auto& entry = tw->Create("Entry", &computer.transform());
    entry.transform().SetPosition({1.5f, 0.0f, -1.4f});
    auto& marker = tw->Create("WorkerPosition", &computer.transform());
    // The marker lies 0.3 from the entry point along z, six times the 0.05 allowed below, so a
    // worker left at the entry point fails the position check.
    marker.transform().SetPosition({1.5f, 0.0f, -1.1f});
    marker.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto& model = tw->Create("Model", &marker.transform());
    auto& shown = model.AddComponent<engine::MeshRenderer>();
    marker.AddComponent<Shop::Actors::Workers::Base::WorkerTargetPosition>();
    auto& shop = computer.AddComponent<Shop::Machines::ShopComputer>();
    shop.entryPoint = engine::Ref<engine::Transform>(&entry.transform());

    AddWorkers(1, 1);
    ShopEvents::ApplyAdditionalWorkerUpgrade(0);
    tw->Step();
    ASSERT_EQ(workers->Workers().size(), 1u);
    Worker* w = workers->Workers()[0].get();
    EXPECT_EQ(w->ShopComputer(), &shop);
    EXPECT_FALSE(shown.enabled()) << "the marker's model hides in play";
    // Set before the walk begins, and short enough to run out within the test: half a second into
    // the typing some time must remain, and 1.5 s later, two seconds in, none.
    w->computerTime = 1.0f;

    w->SetNewState(std::make_shared<States::MoveToComputerState>(w));
    ASSERT_TRUE(tw->StepUntil([&] { return dynamic_cast<OperateComputerState*>(w->CurrentState()) != nullptr; },
                              1200));
    const engine::Vector3 p = w->transform().position();
    EXPECT_LT(std::hypot(p.x - 1.5f, p.z + 1.1f), 0.05f) << "on the marker, not at the entry point";
    tw->StepSeconds(0.5f);  // turned, and the bubble has popped in
    EXPECT_NEAR(w->transform().eulerAngles().y, 90.0f, 1.0f);
    auto* timer = w->GetComponentInChildren<WorkerTimerUI>(true);
    ASSERT_TRUE(timer);
    EXPECT_GT(timer->RemainingTime(), 0.0f);
    tw->StepSeconds(1.5f);
    EXPECT_EQ(timer->RemainingTime(), 0.0f) << "the computer time is over";
    EXPECT_NE(dynamic_cast<OperateComputerState*>(w->CurrentState()), nullptr) << "the worker stays at the computer";
    const engine::Vector3 q = w->transform().position();
    EXPECT_LT(std::hypot(q.x - 1.5f, q.z + 1.1f), 0.05f);
}

}  // namespace
