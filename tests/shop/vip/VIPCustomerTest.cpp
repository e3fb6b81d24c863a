#include "tests/shop/vip/VipFixture.h"

#include "engine/ui/Text.h"

using namespace vip_tests;
using Brackwell::Events::UIEvents;

namespace {

class VIPCustomerTest : public VipFixture {};

// A trip that cuts the VIP's walk in two: it announces its offer once, when
// it reaches its order point after the return; it calls the player once per
// start of its wave loop and again after a trip, until its job is taken.
TEST_F(VIPCustomerTest, WalksInAnnouncesOnceAndCallsUntilTheJobIsTaken) {
    OpenWithJobs(2);
    int announced = 0;
    auto id = CustomerEvents::OnVIPCustomerArrived.AddListener([&announced](Job*) { ++announced; });
    // Bought customer speed and the boost do not hurry a VIP.
    Events::ShopEvents::ApplyCustomerMovementUpgrade(200.0f);
    vips->SpawnVIPCustomer();
    CustomerVIP* vip = vips->CurrentVIP();
    ASSERT_NE(vip, nullptr);
    tw->StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(vip->CurrentMovementSpeed(), vip->baseMovementSpeed);
    EXPECT_FALSE(vip->HasPlacedRequest());
    Trip(true);
    EXPECT_EQ(announced, 0);
    ASSERT_TRUE(tw->StepUntil([&] { return vip->HasPlacedRequest(); }, 1200));
    EXPECT_EQ(announced, 1);
    engine::Transform* orderPoint = desk->ArrivalPointVIP()->OrderPoint();
    EXPECT_LT(glm::length(vip->transform().position() - orderPoint->position()), 0.3f);
    tw->Step();
    EXPECT_TRUE(vip->IsWaving());
    EXPECT_TRUE(card->IsVisible());
    EXPECT_EQ(card->messageTMP->text(), "Job A");

    // A refill trip with the offer open: the loop stops with the shop and
    // starts again at the return, with no second announcement.
    log().Clear();
    engine::Tweens::KillAll();
    Events::ShopEvents::ShopInactive();
    EXPECT_FALSE(vip->IsWaving());
    Events::ShopEvents::ShopActive();
    tw->Step();
    EXPECT_TRUE(vip->IsWaving());
    int waves = 0;
    for (const std::string& line : log().Texts()) waves += line.find("Wave Sequence") != std::string::npos;
    EXPECT_EQ(waves, 1) << "once per start of the loop";
    EXPECT_EQ(announced, 1);

    // Taken: the running loop goes on until the shop goes for the level,
    // and a restart of the VIP's state calls no more.
    card->AcceptJob();
    EXPECT_TRUE(vip->IsWaving());
    Events::ShopEvents::ShopInactive();
    Events::ShopEvents::ShopActive();
    tw->Step();
    EXPECT_FALSE(vip->IsWaving());
    CustomerEvents::OnVIPCustomerArrived.RemoveListener(id);
}

TEST_F(VIPCustomerTest, TheRewardLineIsGreenLabelSpriteAndTheShortAmount) {
    struct Case {
        int amount;
        const char* shown;
    };
    for (const Case& k : {Case{150, "150"}, Case{2500, "2.5K"}, Case{1999999, "1.9M"}})
        EXPECT_EQ(ShopCustomerUI::RewardText(k.amount),
                  std::string("<color=#40DB42>Reward:</color> <sprite=0> ") + k.shown);
}

}  // namespace
