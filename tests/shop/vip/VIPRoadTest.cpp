/*
 * Takes one VIP job through the game from the purchase of a machine to the payout. Events stand in
 * for the purchase, while the accept and Next steps are taps on the actual buttons. Between stages
 * the test steps the world until a condition holds or a step limit runs out, so each stage starts
 * from a state already reached. The outcome is read from several sides: the stored record, the
 * amounts added, the currency total and the popup on the VIP.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include "framework/data/DataUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/actors/CustomerVIP.h"
#include "shop/managers/CustomerManager.h"
#include "shop/managers/CustomerVIPManager.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/managers/ShopInfoSettings.h"
#include "shop/money/CurrencyManager.h"
#include "shop/money/ScorePopup.h"
#include "shop/ui/ShopCustomerUI.h"

#include <algorithm>
#include <vector>

using namespace shop_tests;
using Events::ShopEvents;
using Shop::Actors::Customers::Base::CustomerVIP;
using Shop::Managers::CustomerManager;
using Shop::Managers::CustomerVIPManager;
using VIPRecord = Brackwell::Manager::Data::Types::ShopCustomerVIPData;

namespace {

class VIPRoadTest : public RefillRoadFixture {};

// A fresh game of the onboarding shop: the gravel machine bought, the shop
// open; the fourth customer due is a VIP with the first job. Its offer is
// accepted on the card, the job's level loads over the shop and is won, Next
// brings the shop back, and half a second later the VIP pays and the next
// job's index is saved.
TEST_F(VIPRoadTest, AVIPJobAcceptedOnTheCardIsPlayedOverTheShopWonAndPaid) {
    StartGame();
    // A fatal assertion inside a helper only leaves that helper, so this check is what stops the
    // test when the start failed.
    ASSERT_FALSE(HasFatalFailure());
    auto* manager = engine::FindObjectOfType<CustomerManager>();
    ASSERT_NE(manager, nullptr);
    auto* vips = manager->GetComponent<CustomerVIPManager>();
    auto* card = engine::FindObjectOfType<ShopCustomerUI>();
    ASSERT_TRUE(vips && card);
    ShopMachineHandler& gravel = Machine("Gravel");
    // The purchase and its price are separate events, and the test sends both.
    ShopEvents::MachineUpgradePurchased(gravel.settings.get(), 1);
    Events::CurrencyEvents::SpendMoney(gravel.settings->unlockCost);
    tw->Step(2);
    // The intro card's dismissal opens the shop on the first visit.
    if (!manager->IsSpawning()) ShopEvents::ShopOpen();

    ASSERT_TRUE(tw->StepUntil([&] { return card->canvasGroup()->interactable; }, 60 * 60)) << "a VIP and its offer";
    CustomerVIP* vip = vips->CurrentVIP();
    ASSERT_NE(vip, nullptr);
    ShopInfoSettings* info = Shop::Managers::ShopInfoManager::Instance()->Info();
    auto* job = info->GetVIPSettings(0);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(card->Settings(), job) << "a fresh save offers the first job";
    EXPECT_EQ(card->messageTMP->text(), job->message);
    EXPECT_EQ(card->amountTMP->text(), ShopCustomerUI::RewardText(job->amount));

    // Every amount added is recorded, whatever its source, so the reward is picked out later by
    // its value.
    std::vector<int> paid;
    auto money = Events::CurrencyEvents::OnAddMoney.AddListener([&paid](int amount) { paid.push_back(amount); });
    bool returned = false;
    auto back = ShopEvents::OnGrabberJobEnded.AddListener([&returned] { returned = true; });
    const int stock = gravel.ProductCount();

    TapOn(*card->acceptButton);
    EXPECT_TRUE(vips->IsJobAccepted());
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded(job->level); }, 600)) << "the curtain closes, the job's level loads";
    EXPECT_TRUE(Loaded("Shop_01")) << "over the shop";
    WinLevel();
    Brackwell::UI::LevelEndUI* levelEnd = nullptr;
    // The wait also stores the screen it finds, so levelEnd is set once this passes.
    ASSERT_TRUE(tw->StepUntil([&] { return (levelEnd = ShownLevelEnd()) != nullptr; }, 400));
    ASSERT_TRUE(levelEnd->nextLevel);
    TapOn(*levelEnd->nextLevel);
    ASSERT_TRUE(tw->StepUntil([&] { return returned; }, 600)) << "the shop comes back";
    EXPECT_FALSE(Loaded(job->level));
    // The fallback record holds -1, which can't pass for the expected 1. The index is checked
    // before the payment is due.
    EXPECT_EQ(Brackwell::Utilities::Data::DataUtility::Load("Shop_VIP", VIPRecord(-1)).jobIndex, 1);
    // The count may fall during the trip but must not rise.
    EXPECT_LE(gravel.ProductCount(), stock) << "a job's cargo is money, not stock";

    const auto rewards = [&] { return static_cast<int>(std::count(paid.begin(), paid.end(), job->amount)); };
    // Read after the return but before the payout; other income may arrive meanwhile, hence the
    // "at least" below.
    const int before = CurrencyManager::Instance()->CurrentTotal();
    // No reward at 0.4 s and one at 0.6 s bracket the half-second delay.
    tw->StepSeconds(0.4f);
    EXPECT_EQ(rewards(), 0);
    tw->StepSeconds(0.2f);
    EXPECT_EQ(rewards(), 1) << "paid half a second after the return";
    auto* popup = vip->GetComponentInChildren<UI::ScorePopup>();
    ASSERT_NE(popup, nullptr) << "the reward shows over the VIP";
    EXPECT_EQ(popup->GetComponentInChildren<engine::Text>()->text(), "$" + std::to_string(job->amount));
    EXPECT_GE(CurrencyManager::Instance()->CurrentTotal(), before + job->amount);
    EXPECT_EQ(vips->CurrentVIP(), nullptr);
    // The manager has already let go of this VIP, so the pointer kept from the offer is used to
    // follow it out.
    ASSERT_TRUE(tw->StepUntil([&] { return !vip->gameObject().activeSelf(); }, 60 * 30)) << "the VIP walks out";
    EXPECT_EQ(rewards(), 1);
    // Both listeners hold references to locals of this test and must not outlive them.
    Events::CurrencyEvents::OnAddMoney.RemoveListener(money);
    ShopEvents::OnGrabberJobEnded.RemoveListener(back);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}

}  // namespace
