/*
 * Checks how CargoManager turns a designer's total and two percentages into thresholds, and how
 * delivered and wasted cargo then end a level. The table cases step one frame and read the
 * thresholds, while the load test drives the registered field reader directly. The Outcomes tests
 * feed a level through the fixture's Succeed and Waste and read the result from HasEnded() or the
 * log, so the size and order of those calls decide which rule is met first.
 */
#include "engine/scene/DataValue.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/levels/LevelFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using engine::LogLevel;
using levels_test::LevelFixture;

namespace {

// x is the percentage to deliver and y the percentage to clear, where delivered and wasted cargo
// both count as cleared. The waste limit is total minus the rounded goal; it is not rounded on its
// own.
struct Thresholds {
    int total;
    float x, y;
    int goal, clear, waste;
};

class Accounting : public LevelFixture, public ::testing::WithParamInterface<Thresholds> {};

TEST_P(Accounting, ThresholdsRoundHalvesToEven) {
    auto t = GetParam();
    auto& m = MakeLevel(t.total, {t.x, t.y});
    tw.Step();
    EXPECT_EQ(m.Goal(), t.goal);
    EXPECT_EQ(m.ClearThreshold(), t.clear);
    EXPECT_EQ(m.WasteThreshold(), t.waste);
}

INSTANTIATE_TEST_SUITE_P(Table, Accounting,
                         ::testing::Values(Thresholds{500, 70, 90, 350, 450, 150}, Thresholds{5, 70, 90, 4, 4, 1},
                                           Thresholds{5, 50, 90, 2, 4, 3}, Thresholds{1000, 99.6f, 90, 996, 900, 4},
                                           Thresholds{500, 70, 100, 350, 500, 150}));

// The generator makes the whole pile in one frame: a designer total is held
// to what a frame can make, and a negative one means none.
TEST_F(LevelFixture, ADesignerTotalOutsideItsLimitsIsBroughtToThemWithAWarning) {
    auto& m = MakeLevel(500, {70, 90});
    const engine::TypeRecord* record = engine::TypeRegistry::Of(m);
    ASSERT_NE(record, nullptr);
    const engine::FieldRecord* field = record->FindField("totalCount");
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* text;
        int read;
        bool warns;
    };
    // 1e20 is not clamped like 2000000000: the field keeps the 77 set before the read, which tells
    // a refused value from a corrected one.
    for (const Case& c : {Case{"2000000000", CargoManager::kMaxTotalCount, true}, Case{"-60", 0, true},
                          Case{"10000", 10000, false}, Case{"0", 0, false}, Case{"1e20", 77, true}}) {
        tw.log().Clear();
        m.totalCount = 77;
        nlohmann::json value = nlohmann::json::parse(c.text);
        engine::LoadContext ctx("scenes/Level_Test.json");
        field->read(record->cast(&m), engine::DataValue(&value, "/objects/0/components/1/totalCount"), ctx);
        EXPECT_EQ(m.totalCount, c.read) << c.text;
        EXPECT_EQ(tw.log().Count(LogLevel::Warning), c.warns ? 1 : 0) << c.text;
        if (c.warns) EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "Level_Test.json at /objects/0/components/1/"));
    }
}

class Outcomes : public LevelFixture {
protected:
    void Begin(int total, engine::Vector2 objective) {
        MakeLevel(total, objective);
        tw.Step(3);  // first frame, then the ready step two frames later
        ASSERT_TRUE(Brackwell::Events::LevelEvents::hasStarted());
    }
    bool Completed() { return tw.log().Contains("Level Completed"); }
    bool Failed() { return tw.log().Contains("Level Failed"); }
};

TEST_F(Outcomes, DeliveringTheGoalAloneDoesNotWinUntilEnoughIsCleared) {
    Begin(500, {70, 90});
    Succeed(350);
    EXPECT_FALSE(cm->HasEnded());
    Waste(99);
    EXPECT_FALSE(cm->HasEnded());
    Waste(1);  // the 450th cleared
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(tw.log().Contains("[CargoShop][CargoManager] Target reached!"));
}

// The limit is 500 - 350 = 150. The last waste also brings the cleared count to 450, but only 300
// were delivered, so clearing enough does not save the level.
TEST_F(Outcomes, TheWasteThatReachesTheThresholdLoses) {
    Begin(500, {70, 90});
    Succeed(300);
    Waste(149);
    EXPECT_FALSE(cm->HasEnded());
    Waste(1);
    EXPECT_TRUE(Failed());
    EXPECT_TRUE(tw.log().Contains("Not enough cargo!"));
    Succeed(200);  // counting goes on, no second end
    EXPECT_FALSE(Completed());
}

// The last waste makes 350 + 150 = 500 cleared, which wins, and 150 wasted, which loses. The win
// has to take precedence.
TEST_F(Outcomes, WhenBothRulesHoldTheLevelIsWon) {
    Begin(500, {70, 100});
    Succeed(350);
    Waste(149);
    EXPECT_FALSE(cm->HasEnded());
    Waste(1);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(Failed());
}

TEST_F(Outcomes, NinetyNinePointFivePercentRoundsToAWin) {
    Begin(1000, {99.6f, 90});
    Succeed(994);
    EXPECT_FALSE(cm->HasEnded());
    Succeed(1);
    EXPECT_TRUE(Completed());
}

TEST_F(Outcomes, WithEverythingToDeliverOnlyAWasteLoses) {
    Begin(10, {100, 50});
    Succeed(4);
    EXPECT_FALSE(cm->HasEnded());  // the waste threshold is 0, but nothing was wasted
    Waste(1);
    EXPECT_TRUE(Failed());
}

TEST_F(Outcomes, ProgressIsRaisedOnSuccessesOnly) {
    Begin(4, {50, 50});
    std::vector<float> progress;
    // The event outlives this test and the lambda holds a reference to a local vector, so the
    // listener must be removed before the test returns. The one value expected is 1 of 4 in total,
    // 25 %, not 1 of the goal of 2.
    auto id = Brackwell::Events::LevelEvents::OnUpdateProgress.AddListener([&](float p) { progress.push_back(p); });
    Waste(1);
    Succeed(1);
    Brackwell::Events::LevelEvents::OnUpdateProgress.RemoveListener(id);
    EXPECT_THAT(progress, ::testing::ElementsAre(25.0f));
}

// The designer total of 500 is ignored here: 70 % of the 3 placed pieces is 2.1, so the goal is 2.
TEST_F(Outcomes, ALevelWithoutGeneratorCountsItsPlacedCargo) {
    for (int i = 0; i < 3; ++i) tw.Create("C").AddComponent<Cargo>();
    MakeLevel(500, {70, 90}, false);
    tw.Step();
    EXPECT_EQ(cm->TotalCount(), 3);
    EXPECT_EQ(cm->Goal(), 2);
}

TEST_F(Outcomes, NoCargoAtAllNeverEndsAndWarnsInsteadOfDividingByZero) {
    MakeLevel(500, {70, 90}, false);
    tw.Step(3);
    EXPECT_EQ(cm->TotalCount(), 0);
    EXPECT_EQ(cm->GetPercentage(3, 0), 0.0f);
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "no cargo"));
}

// The index moves on before it is used, so A comes only after a full turn. With one template it
// wraps to the same one, and an empty list gives null.
TEST_F(Outcomes, RoundRobinStartsAtTheSecondTemplate) {
    auto& m = MakeLevel(0, {70, 90});
    std::vector<engine::GameObject*> t;
    for (const char* name : {"A", "B", "C"}) t.push_back(&tw.Create(name));
    m.prefabType = CargoManager::PrefabType::List;
    m.randomize = false;
    for (auto* go : t) m.prefabs.emplace_back(go);
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) order.push_back(m.GetPrefab()->name);
    EXPECT_THAT(order, ::testing::ElementsAre("B", "C", "A", "B", "C", "A"));
    m.prefabs.resize(1);
    EXPECT_EQ(m.GetPrefab(), t[0]);
    EXPECT_EQ(m.GetPrefab(), t[0]);
    m.prefabs.clear();
    EXPECT_EQ(m.GetPrefab(), nullptr);
}

}  // namespace
