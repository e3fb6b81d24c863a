#include "framework/data/DataUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/ui/ShopStockRefillUI.h"
#include "tests/shop/ui/ShopUIFixture.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace shop_tests;
using Brackwell::Events::UIEvents;
using Brackwell::Utilities::Data::DataUtility;
using Events::ShopEvents;
using UI::Shop::ShopStockRefillUI;

namespace {

class StockPanelTest : public ShopUIFixture {
protected:
    static constexpr float kFirstFillDone = 2.0f + 0.3f + 0.1f;  // the slow fill, then the button

    static bool Shown(const engine::Transform& t) { return t.localScale().y > 0.99f; }
    static bool Gone(const engine::Transform& t) { return t.localScale().y < 0.01f; }

    // The panels' owner over `panels` panels, woken once they are in place.
    ShopStockRefillUI& BuildOwner(int panels, std::vector<Panel>* out) {
        auto& root = tw->Create("StockPanels");
        root.SetActive(false);
        auto& owner = root.AddComponent<ShopStockRefillUI>();
        for (int i = 0; i < panels; ++i) out->push_back(BuildPanel(&root.transform(), "Panel" + std::to_string(i)));
        root.SetActive(true);
        return owner;
    }
    // Warnings about the panels (the data manager has its own about the test's machines).
    int PanelWarnings() const {
        int n = 0;
        for (const std::string& line : tw->log().Texts(engine::LogLevel::Warning))
            if (line.find("stock panel") != std::string::npos) ++n;
        return n;
    }
    // The shop data manager's announcement of the shop's machines.
    void AnnounceMachines(std::vector<MachineSettings*> machines) {
        ShopDataManager::Instance();
        ShopEvents::InitializeMachineSettings(machines);
    }
};

}  // namespace

// The bar, the percentage, the refill button and the out-of-stock state for
// stock around the refill share of 30 %: 30.5 % rounds to the even 30.
TEST_F(StockPanelTest, ThePanelShowsTheStockAndOffersARefillAtOrBelowTheShare) {
    OpenShopInfo(false);
    struct Case {
        int stock;
        const char* text;
        bool button;
        bool outOfStock;
    };
    const std::vector<Case> cases = {
        {600, "100%", false, false}, {185, "31%", false, false}, {183, "30%", true, false},
        {3, "0%", true, true},  // 0.5 % rounds to 0: out of stock with three products left
        {0, "0%", true, true},
    };
    std::vector<Panel> panels;
    for (const Case& c : cases) {
        Panel p = BuildPanel(nullptr, "Panel" + std::to_string(c.stock));
        p.ui->SetMachineSettings(&NewMachine("M" + std::to_string(c.stock)), c.stock / 600.0f);
        panels.push_back(p);
    }
    Panel unassigned = BuildPanel(nullptr, "Unassigned");
    tw->StepSeconds(kFirstFillDone);
    EXPECT_EQ(unassigned.button->transform().localScale(), engine::Vector3(1.0f, 0.0f, 1.0f))
        << "flat until a stock announcement";
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Panel& p = panels[i];
        SCOPED_TRACE(c.stock);
        EXPECT_FLOAT_EQ(p.fill->fillAmount(), c.stock / 600.0f);
        EXPECT_EQ(p.label->text(), c.text);
        EXPECT_EQ(Shown(p.button->transform()), c.button);
        EXPECT_EQ(Gone(p.button->transform()), !c.button);
        EXPECT_EQ(p.ui->IsOutOfStock(), c.outOfStock);
        EXPECT_EQ(Shown(*p.outOfStock), c.outOfStock);
        EXPECT_EQ(Gone(*p.bubble), c.outOfStock) << "the bubble goes while out of stock";
        EXPECT_EQ(p.badge->IsVisible(), c.outOfStock);
        EXPECT_FALSE(p.popup->activeSelf()) << "no onboarding hint outside the onboarding shop";
    }

    // Stock coming back leaves the out-of-stock state and hides the button.
    ShopEvents::SetStockProgress(panels[4].ui->ShopMachineSettings(), 0.5f);
    tw->StepSeconds(0.5f);
    EXPECT_EQ(panels[4].label->text(), "50%");
    EXPECT_FALSE(panels[4].ui->IsOutOfStock());
    EXPECT_TRUE(Gone(panels[4].button->transform()));
    EXPECT_TRUE(Gone(*panels[4].outOfStock));
    EXPECT_TRUE(Shown(*panels[4].bubble));
    EXPECT_FALSE(panels[4].badge->IsVisible());
}

// Stock announced while the bar still fills is not lost: the running fill
// ends as it began, then the latest news is applied, so the refill button
// and the out-of-stock state follow the stock the machine reported last.
TEST_F(StockPanelTest, AnAnnouncementDuringTheFillIsAppliedWhenItEnds) {
    OpenShopInfo(false);
    Panel p = BuildPanel();
    MachineSettings& m = NewMachine("Gravel");
    p.ui->SetMachineSettings(&m, 0.8f);
    tw->StepSeconds(1.0f);
    ShopEvents::SetStockProgress(&m, 0.25f);
    tw->StepSeconds(0.5f);
    ShopEvents::SetStockProgress(&m, 0.0f);  // the latest one counts
    tw->StepSeconds(0.4f);
    EXPECT_LT(p.fill->fillAmount(), 0.8f);
    EXPECT_GT(p.fill->fillAmount(), 0.5f) << "the running fill still heads for 80 %";
    EXPECT_FALSE(p.ui->IsOutOfStock());
    tw->StepSeconds(0.5f);
    EXPECT_EQ(p.fill->fillAmount(), 0.0f);
    EXPECT_EQ(p.label->text(), "0%");
    EXPECT_TRUE(p.ui->IsOutOfStock());
    EXPECT_TRUE(Shown(p.button->transform())) << "the player can refill";
}

// The panels go to the first two machines unlocked, at load and by
// purchase; more machines than panels is reported and played on.
TEST_F(StockPanelTest, PanelsAreHandedToTheFirstTwoMachines) {
    OpenShopInfo(false);
    MachineSettings& gravel = NewMachine("Gravel");
    MachineSettings& planks = NewMachine("Planks");
    MachineSettings& bricks = NewMachine("Bricks");
    Save(gravel, MachineRecord(1, 0, 300));
    std::vector<Panel> panels;
    ShopStockRefillUI& owner = BuildOwner(2, &panels);
    EXPECT_EQ(panels[0].ui->canvasGroup->alpha(), 0.0f) << "invisible until handed out";
    AnnounceMachines({&gravel, &planks, &bricks});
    EXPECT_EQ(owner.stockUICount, 1);
    EXPECT_EQ(panels[0].ui->ShopMachineSettings(), &gravel);
    EXPECT_EQ(panels[0].ui->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(panels[1].ui->canvasGroup->alpha(), 0.0f);

    ShopEvents::MachineUpgradePurchased(&gravel, 2);  // a panel already: nothing changes
    EXPECT_EQ(owner.stockUICount, 1);
    ShopEvents::MachineUpgradePurchased(&planks, 1);
    EXPECT_EQ(panels[1].ui->ShopMachineSettings(), &planks);
    ShopEvents::MachineUpgradePurchased(&bricks, 1);
    EXPECT_EQ(owner.stockUICount, 2) << "a third machine gets no panel";
    EXPECT_EQ(panels[0].ui->ShopMachineSettings(), &gravel);
    EXPECT_EQ(panels[1].ui->ShopMachineSettings(), &planks);
    tw->StepSeconds(kFirstFillDone);
    EXPECT_EQ(panels[0].label->text(), "50%");
    EXPECT_EQ(PanelWarnings(), 0);
}

TEST_F(StockPanelTest, FewerPanelsThanMachinesIsReportedOnce) {
    OpenShopInfo(false);
    MachineSettings& gravel = NewMachine("Gravel");
    MachineSettings& planks = NewMachine("Planks");
    Save(gravel, MachineRecord(1, 0, 300));
    Save(planks, MachineRecord(1, 0, 300));
    std::vector<Panel> panels;
    ShopStockRefillUI& owner = BuildOwner(1, &panels);
    AnnounceMachines({&gravel, &planks});
    ShopEvents::MachineUpgradePurchased(&planks, 2);
    EXPECT_EQ(owner.stockUICount, 1);
    EXPECT_EQ(panels[0].ui->ShopMachineSettings(), &gravel);
    EXPECT_EQ(PanelWarnings(), 1) << ::testing::PrintToString(log().Texts(engine::LogLevel::Warning));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "\"Planks\" gets none"));
}

// A machine that holds no stock at all (a maximum of 0) reads as empty, and
// so does an announcement that is not a number.
TEST_F(StockPanelTest, NoStockToHoldReadsAsEmpty) {
    OpenShopInfo(false);
    MachineSettings& empty = NewMachine("Empty");
    empty.maxProductCount = 0;
    Save(empty, MachineRecord(1, 0, 0));
    std::vector<Panel> panels;
    BuildOwner(1, &panels);
    AnnounceMachines({&empty});
    tw->StepSeconds(kFirstFillDone);
    EXPECT_EQ(panels[0].fill->fillAmount(), 0.0f);
    EXPECT_EQ(panels[0].label->text(), "0%");
    EXPECT_TRUE(panels[0].ui->IsOutOfStock());
    ShopEvents::SetStockProgress(&empty, std::numeric_limits<float>::quiet_NaN());
    tw->StepSeconds(0.5f);
    EXPECT_EQ(panels[0].label->text(), "0%");
    ShopEvents::SetStockProgress(&empty, 1.5f);
    tw->StepSeconds(0.5f);
    EXPECT_EQ(panels[0].label->text(), "100%");
}

// One refill per visit: a second click raises nothing until the shop is
// back; while the shop is away, stock news is ignored.
TEST_F(StockPanelTest, OneRefillClickPerVisitAndNoNewsWhileTheShopIsAway) {
    OpenShopInfo(false);
    Panel p = BuildPanel();
    MachineSettings& m = NewMachine("Gravel");
    p.ui->SetMachineSettings(&m, 0.1f);
    std::vector<MachineSettings*> clicks;
    UIEvents::OnRefillButtonClicked.AddListener([&](MachineSettings* s) { clicks.push_back(s); });
    tw->StepSeconds(kFirstFillDone);
    p.button->Press();
    p.button->Press();
    EXPECT_EQ(clicks, std::vector<MachineSettings*>{&m});

    ShopEvents::ShopInactive();
    ShopEvents::SetStockProgress(&m, 0.9f);
    tw->StepSeconds(0.5f);
    EXPECT_EQ(p.label->text(), "10%");
    ShopEvents::ShopActive();
    p.button->Press();
    EXPECT_EQ(clicks.size(), 2u) << "the return re-arms the button";
}

// On the onboarding shop the first time out of stock brings the refill
// popup and its hint; the first refill click is remembered in the save and
// the hint never comes back; the popup goes when the stock returns.
TEST_F(StockPanelTest, TheOnboardingHintLeadsToTheFirstRefillOnly) {
    OpenShopInfo(true);
    int hintShows = 0, hintHides = 0;
    UIEvents::onHintPointerShow.AddListener([&](engine::Vector3) { ++hintShows; });
    UIEvents::onHintPointerHide.AddListener([&] { ++hintHides; });
    Panel first = BuildPanel(nullptr, "First");
    MachineSettings& gravel = NewMachine("Gravel");
    first.ui->SetMachineSettings(&gravel, 0.0f);
    tw->StepSeconds(kFirstFillDone);
    EXPECT_TRUE(first.popup->activeSelf());
    EXPECT_TRUE(first.hint->IsShown());
    EXPECT_EQ(hintShows, 1);
    EXPECT_FALSE(DataUtility::Load(ShopStocksUI::kRefillHintKey, false));

    first.button->Press();
    EXPECT_TRUE(DataUtility::Load(ShopStocksUI::kRefillHintKey, false));
    ShopEvents::SetStockProgress(&gravel, 0.6f);
    tw->StepSeconds(0.5f);
    EXPECT_FALSE(first.popup->activeSelf()) << "put away as the stock comes back";
    EXPECT_EQ(hintHides, 1) << "which releases the blocker";

    Panel second = BuildPanel(nullptr, "Second");
    second.ui->SetMachineSettings(&NewMachine("Planks"), 0.0f);
    tw->StepSeconds(kFirstFillDone);
    EXPECT_TRUE(second.ui->IsOutOfStock());
    EXPECT_FALSE(second.popup->activeSelf()) << "the saved flag keeps the hint away";
    EXPECT_EQ(hintShows, 1);
}
