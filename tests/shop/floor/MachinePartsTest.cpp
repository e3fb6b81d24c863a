#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "tests/shop/floor/FloorFixture.h"

#include <cmath>

using namespace shop_tests;
using ::Events::ShopEvents;

namespace {

class MachinePartsTest : public FloorFixture {};

// Counts what the body asks of its effect.
class CountingEffect : public MachineEffect {
public:
    void Activate() override { ++activations; }
    int activations = 0;
};

::testing::AssertionResult Near(const std::vector<float>& actual, const std::vector<float>& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", want "
                                             << ::testing::PrintToString(expected);
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::fabs(actual[i] - expected[i]) > 1e-3f)
            return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", want "
                                                 << ::testing::PrintToString(expected);
    return ::testing::AssertionSuccess();
}

}  // namespace

// The belt fills from the machine's end while the stock lasts, slot 0 stays
// empty, and each unit of stock the handler takes steps every product one
// slot on and places a new one at slot 0 while the belt's copy lasts.
TEST_F(MachinePartsTest, BeltFillsFromTheMachineEndAndStepsOneSlotPerProductTaken) {
    const struct {
        int stock;
        std::vector<int> filled;  // slots holding a product after initialization
        int copyLeft;             // products the belt may still place
        int copyAfterStep;
        size_t onBeltAfterStep;
    } cases[] = {
        {3, {5, 4, 3}, 0, 0, 3},
        {100, {5, 4, 3, 2, 1}, 95, 94, 6},
        {0, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        tw.reset();
        tw = std::make_unique<testing_support::TestWorld>();
        MachineSettings& settings = Gravel(12);
        Machine m = Build(settings, 6, /*withBody=*/false);
        Ready(m, settings, c.stock);
        tw->Step();
        std::vector<float> expected;
        for (int slot : c.filled) expected.push_back(SlotX(slot, 6));
        EXPECT_TRUE(Near(BeltXs(*m.belt), expected));
        EXPECT_EQ(m.belt->ProductCount(), c.copyLeft);

        m.handler->StartMachine([] {});
        if (c.stock == 0) continue;  // nothing to take: the belt never moves
        EXPECT_EQ(m.handler->ProductCount(), c.stock - 1);
        EXPECT_TRUE(engine::Tweens::IsTweening("Conveyor Cargo0"));
        tw->StepSeconds(0.4f);  // one step of the handler's 0.3 s
        std::vector<float> stepped;
        for (float x : expected) stepped.push_back(x + kStep);
        if (c.copyAfterStep < c.copyLeft) stepped.push_back(SlotX(1, 6));  // the new one, from slot 0
        EXPECT_TRUE(Near(BeltXs(*m.belt), stepped));
        EXPECT_EQ(m.belt->ProductCount(), c.copyAfterStep);
        EXPECT_EQ(BeltXs(*m.belt).size(), c.onBeltAfterStep);
    }
}

// A whole crate: each product rides the belt into the body, moves to the
// start and end points with the effect playing, is pushed out, falls into
// the crate and becomes its child; the body asks for the next one each time.
TEST_F(MachinePartsTest, ProductsRideThroughTheBodyIntoTheCrateOneStepEach) {
    MachineSettings& settings = Gravel(3);
    Machine m = Build(settings);
    auto& effect = m.body->gameObject().AddComponent<CountingEffect>();
    m.body->machineEffect = engine::Ref<MachineEffect>(&effect);
    Ready(m, settings, 5);
    tw->Step();
    ShopContainerCrate& crate = DropCrate(m);

    int stops = 0;
    m.handler->SetAvailability(false);
    m.handler->StartMachine([&] { ++stops; });
    EXPECT_EQ(m.handler->ProductCount(), 4);

    // The first product reaches the body within its belt step and is then
    // the body's, on its way to the start point.
    ASSERT_TRUE(tw->StepUntil([&] { return m.body->CargoParent()->childCount() == 1; }, 40));
    EXPECT_EQ(effect.activations, 1);
    EXPECT_TRUE(engine::Tweens::IsTweening("MachineScan"));
    CargoProduct* first = m.body->CargoParent()->GetChild(0)->gameObject().GetComponent<CargoProduct>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Body()->isKinematic());

    ASSERT_TRUE(tw->StepUntil([&] { return stops == 1; }, 600));
    EXPECT_EQ(effect.activations, 3);
    EXPECT_EQ(m.handler->ProductCount(), 2);
    EXPECT_TRUE(m.handler->IsAvailable());
    tw->StepSeconds(1.0f);  // the last one falls
    EXPECT_EQ(crate.Cargos().size(), 3u);
    for (CargoProduct* product : crate.Cargos()) {
        EXPECT_EQ(product->transform().parent(), &crate.transform());
        EXPECT_FALSE(product->Body()->isKinematic());
        EXPECT_TRUE(product->Body()->useGravity());
    }
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Warning));
}

// The shop going inactive stops the body: a product entering afterwards is
// left alone. A body that stayed enabled through the trip takes products
// again once the shop is back, or once its machine is initialized anew, so
// its worker never waits for ever.
TEST_F(MachinePartsTest, ABodyThatHeardTheShopGoInactiveTakesProductsAgainAfterTheTrip) {
    const struct {
        const char* way;
        void (*back)(ShopMachineHandler&);
    } ways[] = {
        {"shop active", [](ShopMachineHandler&) { ShopEvents::ShopActive(); }},
        {"initialized anew",
         [](ShopMachineHandler& h) {
             h.SetEnabled(false);
             h.SetEnabled(true);
             h.Initialize();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        tw.reset();
        tw = std::make_unique<testing_support::TestWorld>();
        MachineSettings& settings = Gravel(3);
        Machine m = Build(settings);
        Ready(m, settings, 10);
        tw->Step();

        ShopEvents::ShopInactive();
        EXPECT_TRUE(m.body->IsLevelEnded());
        m.handler->StartMachine([] {});
        tw->StepSeconds(1.0f);
        EXPECT_EQ(m.body->CargoParent()->childCount(), 0) << "ignored while the shop is away";

        way.back(*m.handler);
        EXPECT_FALSE(m.body->IsLevelEnded());
        int stops = 0;
        m.handler->StartMachine([&] { ++stops; });
        ASSERT_TRUE(tw->StepUntil([&] { return m.body->CargoParent()->childCount() >= 1; }, 60));
    }
}

// The crate holds what falls into it once it accepts (whatever it is told),
// lets go of a product that bounces out while keeping it as a child, and
// makes only the products it holds kinematic for the carry.
TEST_F(MachinePartsTest, CrateHoldsFallingProductsOnceItAcceptsAndForgetsThoseThatBounceOut) {
    MachineSettings& settings = Gravel(3);
    Build(settings, 6, false);  // the floor under the crate
    engine::GameObject* proto = engine::Resources::LoadTemplate("shop/Crate");
    ASSERT_TRUE(proto);
    auto& crate = *engine::Instantiate(*proto, {0.0f, 0.0f, 0.0f}, engine::Quaternion(1, 0, 0, 0))
                       .GetComponent<ShopContainerCrate>();
    engine::GameObject* productProto = settings.Prefab();
    auto drop = [&](float x) {
        auto& p = *engine::Instantiate(*productProto, {x, 1.0f, 0.0f}, engine::Quaternion(1, 0, 0, 0))
                       .GetComponent<CargoProduct>();
        tw->Step();
        p.ApplyForce(0.0f);
        return &p;
    };

    CargoProduct* early = drop(0.0f);
    tw->StepSeconds(0.8f);
    EXPECT_TRUE(crate.Cargos().empty()) << "not accepting yet";
    EXPECT_NE(early->transform().parent(), &crate.transform());

    crate.CanAcceptCargo(false);  // the argument is not read
    EXPECT_TRUE(crate.IsAcceptingCargo());
    CargoProduct* kept = drop(0.1f);
    tw->StepSeconds(0.8f);
    ASSERT_EQ(crate.Cargos().size(), 1u);
    EXPECT_EQ(crate.Cargos()[0], kept);
    EXPECT_EQ(kept->transform().parent(), &crate.transform());

    // Out it goes (a bounce): off the list, still the crate's child.
    kept->Body()->SetPosition({3.0f, 0.2f, 0.0f});
    tw->StepSeconds(0.1f);
    EXPECT_TRUE(crate.Cargos().empty());
    EXPECT_EQ(kept->transform().parent(), &crate.transform());
    CargoProduct* held = drop(-0.1f);
    tw->StepSeconds(0.8f);
    crate.SetCargoToKinematic();
    EXPECT_TRUE(held->Body()->isKinematic());
    EXPECT_FALSE(held->Body()->useGravity());
    EXPECT_FALSE(kept->Body()->isKinematic()) << "a product that bounced out is not made kinematic";
}

// A product rides kinematic without gravity from its first frame; pushed
// out it falls freely, moving along the push.
TEST_F(MachinePartsTest, ProductIsKinematicOnTheBeltAndFallsWhenPushed) {
    MachineSettings& settings = Gravel(3);
    auto& p = *engine::Instantiate(*settings.Prefab(), {0.0f, 2.0f, 0.0f}, engine::Quaternion(1, 0, 0, 0))
                   .GetComponent<CargoProduct>();
    tw->Step();
    EXPECT_TRUE(p.Body()->isKinematic());
    EXPECT_FALSE(p.Body()->useGravity());
    tw->StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(p.transform().position().y, 2.0f);
    p.ApplyForce(2.0f);
    tw->StepSeconds(0.2f);
    EXPECT_FALSE(p.Body()->isKinematic());
    EXPECT_GT(p.transform().position().x, 0.2f);
    EXPECT_LT(p.transform().position().y, 2.0f);
}


// The shop going inactive mid-cycle stops the belt and the product inside the
// body where they are; no step comes after it.
TEST_F(MachinePartsTest, TheShopGoingInactiveStopsTheBeltAndTheBodyWhereTheyAre) {
    MachineSettings& settings = Gravel(12);
    Machine m = Build(settings);
    Ready(m, settings, 20);
    tw->Step();
    m.handler->StartMachine([] {});
    ASSERT_TRUE(tw->StepUntil([&] { return m.body->CargoParent()->childCount() == 1; }, 40));
    tw->StepSeconds(0.02f);
    ASSERT_TRUE(engine::Tweens::IsTweening("MachineScan"));
    ASSERT_TRUE(engine::Tweens::IsTweening("Conveyor Cargo1")) << "the rest of the belt still on its step";

    ShopEvents::ShopInactive();
    EXPECT_FALSE(engine::Tweens::IsTweening("MachineScan"));
    EXPECT_FALSE(engine::Tweens::IsTweening("Conveyor Cargo1"));
    const std::vector<float> belt = BeltXs(*m.belt);
    const float inside = m.body->CargoParent()->GetChild(0)->position().x;
    const int stock = m.handler->ProductCount();
    tw->StepSeconds(1.0f);
    EXPECT_TRUE(Near(BeltXs(*m.belt), belt));
    EXPECT_FLOAT_EQ(m.body->CargoParent()->GetChild(0)->position().x, inside);
    EXPECT_EQ(m.handler->ProductCount(), stock);
}
