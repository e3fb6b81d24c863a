#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/ShopEvents.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include <string>
#include <vector>

using namespace shop_tests;
using Events::ShopEvents;
using Shop::Managers::ShopContinuityManager;

namespace {

class RefillRoadThroughTheInterface : public RefillRoadFixture {};

}  // namespace

// The whole refill road as the player takes it in the onboarding shop: the
// stock falls below the refill share, the refill button shows and is tapped,
// the curtain closes, the machine's cargo level loads under the transition
// screen and is won, Next is tapped on the level-end screen, and the shop
// comes back with the curtain opening, the music rising and the panel
// showing the refilled stock.
TEST_F(RefillRoadThroughTheInterface, FromALowStockPanelToTheLevelAndBack) {
    auto gravelSettings = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel");
    ASSERT_TRUE(gravelSettings);
    Save(*gravelSettings, MachineRecord(1, 0, 190));  // 31.7 %: just above the share of 30
    StartGame();
    ShopMachineHandler& gravel = Machine("Gravel");
    ASSERT_TRUE(gravel.IsInitialized());
    UI::Shop::ShopStocksUI* panel = PanelOf(gravelSettings.get());
    ASSERT_TRUE(panel) << "the unlocked machine has a panel";
    EXPECT_EQ(panel->canvasGroup->alpha(), 1.0f);
    tw->StepSeconds(2.5f);
    EXPECT_EQ(panel->fillAmountTMP->text(), "32%");
    EXPECT_FALSE(ButtonShown(*panel));

    TakeProducts(gravel, 12);  // one crate: 178 left, 29.7 %
    tw->StepSeconds(0.5f);
    EXPECT_EQ(panel->fillAmountTMP->text(), "30%");
    ASSERT_TRUE(ButtonShown(*panel)) << "the refill is offered";

    std::vector<std::string> events;
    ShopEvents::OnShopInactive.AddListener([&] { events.push_back("ShopInactive"); });
    ShopEvents::OnGrabberJobStarted.AddListener([&] { events.push_back("OnGrabberJobStarted"); });
    ShopEvents::OnShopActive.AddListener([&] { events.push_back("ShopActive"); });
    ShopEvents::OnShopOpen.AddListener([&] { events.push_back("ShopOpen"); });
    ShopEvents::OnGrabberJobEnded.AddListener([&] { events.push_back("OnGrabberJobEnded"); });
    int completed = 0;
    ShopContinuityManager::OnLoadCompleted.AddListener([&] { ++completed; });

    UI::CurtainUI* curtain = Curtain();
    ASSERT_TRUE(curtain);
    EXPECT_EQ(curtain->curtain()->color().a, 0.0f) << "the shop opens with the curtain open";
    TapOn(*panel->refillButton);
    EXPECT_TRUE(panel->IsButtonClicked());
    tw->StepSeconds(0.4f);
    const float halfway = curtain->curtain()->color().a;
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.6f);
    EXPECT_TRUE(events.empty()) << "nothing leaves before the curtain has closed";

    // The level loads under the transition screen, going forward.
    UI::SceneTransitionUI* transition = Transition();
    ASSERT_TRUE(transition);
    ASSERT_TRUE(tw->StepUntil([&] { return !events.empty(); }, 400)) << ::testing::PrintToString(log().Texts());
    EXPECT_EQ(events, std::vector<std::string>{"ShopInactive"});
    tw->StepSeconds(0.3f);
    EXPECT_EQ(transition->canvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(transition->messageTMP->text(), "Off to fetch more cargo...");
    EXPECT_GT(transition->animatedIcon->transform().localScale().x, 0.0f) << "facing forward";
    EXPECT_FALSE(curtain->gameObject().activeInHierarchy()) << "the curtain goes with the shop";
    ASSERT_TRUE(tw->StepUntil([&] { return completed == 1; }, 400));
    EXPECT_TRUE(Loaded("Level_Bucket_01"));
    EXPECT_EQ(events, (std::vector<std::string>{"ShopInactive", "OnGrabberJobStarted"}));
    EXPECT_EQ(Music(), 0.0f) << "the music rises from silence";
    tw->StepSeconds(1.1f);
    EXPECT_EQ(transition->canvasGroup()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Music(), 1.0f);

    WinLevel();
    Brackwell::UI::LevelEndUI* levelEnd = nullptr;
    ASSERT_TRUE(tw->StepUntil([&] { return (levelEnd = ShownLevelEnd()) != nullptr; }, 400));
    ASSERT_TRUE(levelEnd->nextLevel);
    TapOn(*levelEnd->nextLevel);
    EXPECT_LT(Music(), 1.0f) << "the choice fades the music out";

    // Back to the shop: the transition screen comes back mirrored.
    ASSERT_TRUE(tw->StepUntil([&] { return transition->canvasGroup()->alpha() >= 1.0f; }, 200));
    EXPECT_EQ(transition->messageTMP->text(), "Bringing more cargo...");
    EXPECT_LT(transition->animatedIcon->transform().localScale().x, 0.0f) << "facing back";
    EXPECT_LT(Music(), 1.0f) << "the unload stopped the fade where it was";
    ASSERT_TRUE(tw->StepUntil([&] { return completed == 2; }, 400));
    EXPECT_FALSE(Loaded("Level_Bucket_01"));
    EXPECT_EQ(events, (std::vector<std::string>{"ShopInactive", "OnGrabberJobStarted", "ShopActive", "ShopOpen",
                                                "OnGrabberJobEnded"}));
    ASSERT_TRUE(curtain->gameObject().activeInHierarchy());
    EXPECT_EQ(Music(), 0.0f);
    tw->StepSeconds(0.5f);
    EXPECT_GT(curtain->curtain()->color().a, 0.05f) << "the curtain opens over a second";
    EXPECT_LT(curtain->curtain()->color().a, 0.5f);
    EXPECT_GT(Music(), 0.1f);
    tw->StepSeconds(0.6f);
    EXPECT_EQ(curtain->curtain()->color().a, 0.0f);
    EXPECT_FLOAT_EQ(Music(), 1.0f);

    // About a second after the return the machine announces its new stock:
    // the refilled popup, the slow fill, and the button put away.
    const int stock = ShopDataManager::Instance()->GetProductCount(gravelSettings.get());
    EXPECT_GT(stock, 178) << "the level's cargo became stock";
    tw->StepSeconds(0.6f);
    EXPECT_GT(panel->stockRefillPopup->localScale().x, 0.5f) << "the refilled popup";
    tw->StepSeconds(2.5f);
    const int percent = engine::Mathf::RoundToInt(static_cast<float>(stock) / 600.0f * 100.0f);
    EXPECT_EQ(panel->fillAmountTMP->text(), std::to_string(percent) + "%");
    EXPECT_EQ(ButtonShown(*panel), percent <= 30);
    EXPECT_FALSE(panel->IsButtonClicked()) << "the button is armed again";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}
