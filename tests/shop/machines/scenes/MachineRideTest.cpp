#include "engine/tween/Tweens.h"
#include "shop/machines/CargoProduct.h"
#include "tests/shop/floor/FloorFixture.h"

#include <vector>

using namespace shop_tests;

namespace {

// One machine built the way the shops build theirs, with the game's own
// crate and product templates.
class MachineRideTest : public FloorFixture {};

// A product already pushed out that comes back into the body (knocked off a
// crate's rim, or carried past in a crate) is not taken again: the machine
// takes no stock for it and its stop comes once, with its crate.
TEST_F(MachineRideTest, AProductBackInTheBodyAfterItsRideStartsNoStep) {
    MachineSettings& settings = Gravel(2);
    Machine m = Build(settings);
    Ready(m, settings, 10);
    tw->Step();
    ShopContainerCrate& crate = DropCrate(m);
    int stops = 0;
    m.handler->SetAvailability(false);
    m.handler->StartMachine([&] { ++stops; });
    ASSERT_TRUE(tw->StepUntil([&] { return stops == 1; }, 600));
    tw->StepSeconds(1.0f);
    ASSERT_EQ(crate.Cargos().size(), 2u);
    const int stock = m.handler->ProductCount();
    const std::vector<CargoProduct*> made = crate.Cargos();

    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "picked up in its crate" : "falling");
        CargoProduct* back = made[kinematic ? 1 : 0];
        back->SetToKinematic(kinematic);
        back->transform().SetParent(nullptr, true);
        back->Body()->SetPosition(m.body->startPoint->position());
        back->transform().SetPosition(m.body->startPoint->position());
        tw->StepSeconds(1.5f);
        EXPECT_NE(back->transform().parent(), m.body->CargoParent()) << "not the body's";
        EXPECT_FALSE(engine::Tweens::IsTweening("MachineScan"));
        EXPECT_EQ(m.handler->ProductCount(), stock) << "no stock taken";
        EXPECT_EQ(stops, 1) << "the last worker's stop is not called again";
    }
}

// A machine may let its products go inside the crate's catching space: the
// crate leaves them to the machine while they ride, catches each once it
// falls, and the machine finishes its crate.
TEST_F(MachineRideTest, ProductsLetGoInsideTheCratesSpaceAreCaughtAndTheMachineGoesOn) {
    MachineSettings& settings = Gravel(3);
    Machine m = Build(settings);
    m.body->endPoint->SetLocalPosition({1.4f, kBeltY, 0.0f});  // over the crate's near half
    Ready(m, settings, 10);
    tw->Step();
    ShopContainerCrate& crate = DropCrate(m);
    int stops = 0;
    m.handler->SetAvailability(false);
    m.handler->StartMachine([&] { ++stops; });
    ASSERT_TRUE(tw->StepUntil([&] { return stops == 1; }, 600)) << "the machine stopped half way";
    tw->StepSeconds(1.0f);
    EXPECT_EQ(crate.Cargos().size(), 3u);
    for (CargoProduct* product : crate.Cargos()) EXPECT_EQ(product->transform().parent(), &crate.transform());
    EXPECT_EQ(m.handler->ProductCount(), 7);
}

}  // namespace
