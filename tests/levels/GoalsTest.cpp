/*
 * Checks how goals, the money counter and the waste floor judge cargo that arrives. Most tests
 * drop rigid bodies into a trigger or onto a floor and step the physics until they have landed;
 * the selective goal is called directly, since only the order of entries matters there. Results
 * are read from the cargo's own state, its parent, listeners and the level's log. Goals are
 * assembled inactive and switched on once their component is added.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/ShopEvents.h"
#include "levels/cargo/CargoGoalCrusher.h"
#include "levels/cargo/CargoGoalSelective.h"
#include "levels/cargo/MoneyProgressCounter.h"
#include "levels/game/CargoWasteCollider.h"
#include "engine/tween/Tweens.h"
#include "tests/levels/LevelFixture.h"

#include <gmock/gmock.h>

using levels_test::LevelFixture;

namespace {

// Goals are physics triggers: these tests drop real bodies into them.
class Goals : public LevelFixture {
protected:
    // Returned inactive: the caller adds the goal component and then activates it. The box is 1
    // high and centred on the position, so at the origin its top is at 0.5, well below items
    // dropped from 2.
    engine::GameObject& Trigger(const std::string& name, engine::Vector3 at) {
        auto& go = tw.Create(name);
        go.transform().SetPosition(at);
        go.SetActive(false);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({4, 1, 4});
        box.SetTrigger(true);
        go.AddComponent<engine::Rigidbody>().SetKinematic(true);
        return go;
    }
    // The item is live at once, but it does not fall until the world steps, so a test can still
    // waste or reparent it first.
    Cargo& Drop(const std::string& id, engine::Vector3 at) {
        auto& go = tw.Create("Item");
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.4f));
        go.AddComponent<engine::Rigidbody>();
        auto& c = go.AddComponent<Cargo>();
        c.cargoID = id;
        return c;
    }
    void Settle() { tw.Step(60); }
};

struct EntryCase {
    const char* name;
    bool wastedFirst;  // wasted before it reaches the goal
    bool delivered;
};

class GoalEntry : public Goals, public testing::WithParamInterface<EntryCase> {};

// The goal announces every entry and adopts what enters; only cargo not already
// wasted counts as delivered.
TEST_P(GoalEntry, TheGoalAnnouncesTheEntryAndAdoptsTheCargo) {
    const EntryCase c = GetParam();
    MakeLevel(4, {50, 50});
    auto& goal = Trigger("Goal", {0, 0, 0});
    goal.AddComponent<CargoGoalCrusher>();
    goal.SetActive(true);
    int entered = 0;
    goal.GetComponent<CargoGoalCrusher>()->onTriggerEnter.AddListener([&] { ++entered; });
    tw.Step(3);
    Cargo& cargo = Drop("ID_A", {0, 2, 0});
    // Wasted before the first step, so the goal meets cargo whose fate is already settled.
    if (c.wastedFirst) cargo.OnWasted(false);
    Settle();
    EXPECT_EQ(cargo.HasSucceeded(), c.delivered);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(cargo.transform().parent(), &goal.transform());
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalEntry,
                         testing::Values(EntryCase{"Fresh", false, true}, EntryCase{"Wasted", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Goals, CrusherBladesTurnUntilTheCrusherIsDisabled) {
    MakeLevel(4, {50, 50});
    auto& goal = Trigger("Crusher", {0, 0, 0});
    auto& blade = tw.Create("Blade", &goal.transform());
    auto& crusher = goal.AddComponent<CargoGoalCrusher>();
    crusher.spinDuration = 1.0f;
    // A turn of 90 degrees takes spinDuration, 1 s here, so after 1.5 s the blade is at 90 + 45 =
    // 135. The 3 degrees of slack cover the extra step before the wait.
    crusher.blades.push_back({engine::Ref<engine::Transform>(&blade.transform()), {0, 90, 0}});
    goal.SetActive(true);
    tw.Step();
    tw.StepSeconds(1.5f);  // one and a half turn steps
    EXPECT_NEAR(blade.transform().localEulerAngles().y, 135.0f, 3.0f);
    // Disabling has to end the tween itself; otherwise it would go on turning the blade of a
    // disabled crusher.
    crusher.SetEnabled(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(blade.transform()));
}

// Makes OnGoal public, so entries can be fed in an exact order without physics.
struct OpenSelective : CargoGoalSelective {
    using CargoGoalSelective::OnGoal;
};

TEST_F(Goals, TheSelectiveGoalJudgesTheEntryThatEndsABatchAgainstTheNextKind) {
    auto& m = MakeLevel(6, {50, 50});
    auto& a = tw.Create("A");
    // The prefabs stay inactive: they serve as templates that carry an id, not as cargo in play.
    a.SetActive(false);
    a.AddComponent<Cargo>().cargoID = "ID_A";
    auto& b = tw.Create("B");
    b.SetActive(false);
    b.AddComponent<Cargo>().cargoID = "ID_B";
    m.prefabs = {engine::Ref<engine::GameObject>(&a), engine::Ref<engine::GameObject>(&b)};
    auto& goal = tw.Create("Selective");
    auto& batches = tw.Create("Containers");
    tw.Create("1", &batches.transform());
    tw.Create("2", &batches.transform());
    goal.SetActive(false);
    auto& s = goal.AddComponent<OpenSelective>();
    s.containerParent = &batches.transform();
    goal.SetActive(true);
    tw.Step();
    // Six pieces over two batches make three to a batch.
    ASSERT_EQ(s.requiredAmount(), 3);
    auto item = [&](const char* id) -> Cargo& {
        auto& c = tw.Create("Item").AddComponent<Cargo>();
        c.cargoID = id;
        return c;
    };
    std::vector<bool> answers;
    // Entry 3 ends batch 1 and is judged against B, so it passes. Entry 4, an A in the batch of B,
    // is refused and wasted but still takes a place. That makes entry 6 the third of batch 2,
    // judged against A again, and it passes.
    for (const char* id : {"ID_A", "ID_A", "ID_B", "ID_A", "ID_B", "ID_A"}) {
        Cargo& c = item(id);
        answers.push_back(s.OnGoal(c));
        if (!answers.back()) EXPECT_TRUE(c.IsWasted());
    }
    // Batch 1: entries 1-2 of A, entry 3 already of B; batch 2: B, B, then A.
    EXPECT_THAT(answers, ::testing::ElementsAre(true, true, true, false, true, true));
}

TEST_F(Goals, TheCounterCountsLooseCargoAndReportsTwoSecondsAfterAWin) {
    MakeLevel(2, {100, 100});
    auto& counter = Trigger("Counter", {0, 0, 0});
    counter.AddComponent<MoneyProgressCounter>();
    counter.SetActive(true);
    std::vector<int> reports;
    auto id = Events::ShopEvents::OnAddProductCount.AddListener([&](int n) { reports.push_back(n); });
    tw.Step(3);
    Cargo& first = Drop("ID_A", {0, 2, 0});
    Settle();
    EXPECT_TRUE(first.HasSucceeded());
    EXPECT_EQ(first.transform().parent()->gameObject().name, "Goal_Cargo_Parent");
    // A child of something else is ignored entirely.
    auto& holder = tw.Create("Holder");
    Cargo& held = Drop("ID_A", {1, 2, 0});
    // Reparented before the world steps, so it already has a parent when it reaches the trigger.
    held.transform().SetParent(&holder.transform());
    Settle();
    EXPECT_FALSE(held.HasSucceeded());
    EXPECT_EQ(counter.GetComponent<MoneyProgressCounter>()->count(), 1);
    Drop("ID_A", {-1, 2, 0});
    Settle();  // the level is won with the second delivery
    ASSERT_TRUE(tw.log().Contains("Level Completed"));
    // The win alone reports nothing; the 2.5 s that follow cover the two-second delay.
    EXPECT_TRUE(reports.empty());
    tw.StepSeconds(2.5f);
    Events::ShopEvents::OnAddProductCount.RemoveListener(id);
    // One report with the total, not one per item, and the held item is not in it.
    EXPECT_THAT(reports, ::testing::ElementsAre(2));
}

TEST_F(Goals, TheWasteFloorDeliversDuringItsGraceTimeAndWastesAfter) {
    MakeLevel(4, {100, 100});
    auto& floor = tw.Create("Floor");
    floor.transform().SetPosition({0, -1, 0});
    floor.SetActive(false);
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    // The grace time is 1 s. The first item falls 1.3 units to the floor's top at -0.5 and lands
    // within it; the second is dropped only after a whole Settle, when the time is over.
    floor.AddComponent<CargoWasteCollider>()._delay = 1.0f;
    floor.SetActive(true);
    tw.Step(3);
    Cargo& early = Drop("ID_A", {0, 1, 0});
    Settle();
    EXPECT_TRUE(early.HasSucceeded());
    // Dropped 3 units to the side, so it lands on the floor and not on the first item.
    Cargo& late = Drop("ID_A", {3, 1, 0});
    Settle();
    EXPECT_TRUE(late.IsWasted());
    // One wasted item is enough to fail this level.
    EXPECT_TRUE(tw.log().Contains("Level Failed"));
}

}  // namespace
