#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/ui/ShopUpgradeItem.h"
#include "tests/shop/data/ShopFixture.h"
#include "tests/shop/floor/Listening.h"

#include <string>
#include <vector>

using namespace shop_tests;
using Brackwell::Events::UIEvents;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using Events::ShopEvents;
using Shop::Managers::ShopInfoManager;
using Shop::Managers::ShopUpgradesManager;
using UpgradesRecord = ShopUpgradesManager::Record;

namespace {

// The onboarding shop's four offers, in settings order: an extra customer,
// 25 % machine speed, an extra worker, 25 % worker speed.
class UpgradesTest : public ShopFixture {
protected:
    UpgradesTest() { StartShop(); }

    // A new world with the shop's managers, as a shop scene holds them.
    void StartShop() {
        _rows.clear();
        tw.reset();
        tw = std::make_unique<testing_support::TestWorld>();
        info = engine::Resources::Load<ShopInfoSettings>("Settings/Shop/Shop_01_Info");
        auto& go = tw->Create("ShopManagers");
        go.SetActive(false);
        go.AddComponent<ShopInfoManager>().info = info;
        manager = &go.AddComponent<ShopUpgradesManager>();
        go.SetActive(true);
    }

    // The upgrade screen's row of offer `index`: it raises the click.
    void Buy(int index) {
        auto& row = tw->Create("Row").AddComponent<UI::Shop::ShopUpgradeItem>();
        row.Initialize(&info->upgrades[static_cast<size_t>(index)]);
        _rows.push_back(&row);
        UIEvents::ShopUpgradeButtonClicked(&row);
    }

    // Every announcement, in order, as "name=value".
    struct Announcements {
        std::vector<std::string> seen;
        std::vector<const ShopInfoSettings::Upgrade*> onSale;
        Listening<const std::vector<ShopInfoSettingsUpgrade*>&> offers{
            ShopEvents::OnInitializeShopUpgrades,
            [this](const std::vector<ShopInfoSettingsUpgrade*>& o) { onSale.assign(o.begin(), o.end()); }};
        Listening<int> customers{ShopEvents::OnApplyAdditionalCustomerUpgrade,
                                 [this](int n) { seen.push_back("customers=" + std::to_string(n)); }};
        Listening<int> workers{ShopEvents::OnApplyAdditionalWorkerUpgrade,
                               [this](int n) { seen.push_back("workers=" + std::to_string(n)); }};
        Listening<float> machine{ShopEvents::OnApplyMachineUpgrade,
                                 [this](float v) { seen.push_back("machine=" + std::to_string(int(v))); }};
        Listening<float> workerSpeed{ShopEvents::OnApplyWorkerMovementUpgrade,
                                     [this](float v) { seen.push_back("workerSpeed=" + std::to_string(int(v))); }};
        Listening<float> customerSpeed{ShopEvents::OnApplyCustomerMovementUpgrade,
                                       [this](float v) { seen.push_back("customerSpeed=" + std::to_string(int(v))); }};
    };
    std::vector<const ShopInfoSettings::Upgrade*> Offers(std::initializer_list<int> indexes) {
        std::vector<const ShopInfoSettings::Upgrade*> out;
        for (int i : indexes) out.push_back(&info->upgrades[static_cast<size_t>(i)]);
        return out;
    }
    static UpgradesRecord SavedRecord() {
        return DataUtility::Load(DataKey::UPGRADES, UpgradesRecord(-1, -1, -1.0f, -1.0f, {}));
    }
    using Seen = std::vector<std::string>;

    engine::Ref<ShopInfoSettings> info;
    ShopUpgradesManager* manager = nullptr;
    std::vector<UI::Shop::ShopUpgradeItem*> _rows;
};

}  // namespace

// A fresh game: every offer on sale in settings order, all four totals 0,
// the customer speed not announced, and nothing written until a purchase.
TEST_F(UpgradesTest, AFreshShopAnnouncesEveryOfferAndZeroTotals) {
    Announcements a;
    ShopEvents::ShopDataLoaded();
    EXPECT_EQ(a.onSale, Offers({0, 1, 2, 3}));
    EXPECT_EQ(a.seen, (Seen{"customers=0", "workers=0", "machine=0", "workerSpeed=0"}));
    EXPECT_FALSE(DataUtility::Exists(DataKey::UPGRADES));
}

// Every kind of offer, bought without and during the boost: the total it
// announces (the speeds with the boost's 100), the record it saves (never
// the boost), the offer taken off sale without reordering the rest.
TEST_F(UpgradesTest, EachKindOfOfferRaisesItsTotalAndSavesWhatWasBought) {
    const struct {
        int offer;
        bool boosted;
        std::string announced;
        UpgradesRecord saved;
    } cases[] = {
        {0, false, "customers=1", UpgradesRecord(1, 0, 0, 0, {1, 2, 3})},
        {1, false, "machine=25", UpgradesRecord(0, 0, 25, 0, {0, 2, 3})},
        {2, false, "workers=1", UpgradesRecord(0, 1, 0, 0, {0, 1, 3})},
        {3, false, "workerSpeed=25", UpgradesRecord(0, 0, 0, 25, {0, 1, 2})},
        {0, true, "customers=1", UpgradesRecord(1, 0, 0, 0, {1, 2, 3})},
        {1, true, "machine=125", UpgradesRecord(0, 0, 25, 0, {0, 2, 3})},
        {3, true, "workerSpeed=125", UpgradesRecord(0, 0, 0, 25, {0, 1, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offer " << c.offer << (c.boosted ? " boosted" : ""));
        DataUtility::Delete(DataKey::UPGRADES);
        StartShop();
        ShopEvents::ShopDataLoaded();
        if (c.boosted) ShopEvents::ShopBoost(true);
        Announcements a;
        Buy(c.offer);
        EXPECT_EQ(a.seen, Seen{c.announced});
        EXPECT_EQ(SavedRecord(), c.saved);
        std::vector<const ShopInfoSettings::Upgrade*> left;
        for (auto* offer : manager->GetActiveUpgrades()) left.push_back(offer);
        std::vector<const ShopInfoSettings::Upgrade*> expected;
        for (int i : c.saved.ActiveUpgradesIndexes()) expected.push_back(&info->upgrades[static_cast<size_t>(i)]);
        EXPECT_EQ(left, expected);
        if (c.boosted) {
            a.seen.clear();
            ShopEvents::ShopBoost(false);
            EXPECT_EQ(a.seen, (Seen{"machine=" + std::to_string(int(c.saved.MachineUpgrade())),
                                    "workerSpeed=" + std::to_string(int(c.saved.WorkerSpeedUpgrade())),
                                    "customerSpeed=0"}));
        }
    }
}

// Two extra workers are counts, announced as 1 then 2.
TEST_F(UpgradesTest, CountsOfWorkersAndCustomersAreCountsNotPercentages) {
    info->upgrades.push_back(info->upgrades[2]);  // a second worker offer
    manager->SetEnabled(false);                   // and a manager that knows it
    manager = &tw->Create("Upgrades").AddComponent<ShopUpgradesManager>();
    ShopEvents::ShopDataLoaded();
    Announcements a;
    Buy(2);
    Buy(4);
    EXPECT_EQ(a.seen, (Seen{"workers=1", "workers=2"}));
    EXPECT_EQ(SavedRecord(), UpgradesRecord(0, 2, 0, 0, {0, 1, 3}));
}

// The boost adds 100 to each speed once, however often it is switched on;
// a reload of the shop data while it runs keeps it; switching it off gives
// back the bought totals and never less.
TEST_F(UpgradesTest, TheBoostCountsOnceAndSurvivesAReloadOfTheShopData) {
    ShopEvents::ShopDataLoaded();
    Buy(1);  // 25 % machine speed
    Announcements a;
    ShopEvents::ShopBoost(true);
    ShopEvents::ShopBoost(true);
    EXPECT_EQ(a.seen, (Seen{"machine=125", "workerSpeed=100", "customerSpeed=100", "machine=125", "workerSpeed=100",
                            "customerSpeed=100"}));
    a.seen.clear();
    ShopEvents::ShopDataLoaded();  // the machine manager's next announcement
    EXPECT_EQ(a.seen, (Seen{"customers=0", "workers=0", "machine=125", "workerSpeed=100"}));
    EXPECT_FLOAT_EQ(manager->TotalCustomerMovementUpgrades(), 100.0f);
    a.seen.clear();
    ShopEvents::ShopBoost(false);
    ShopEvents::ShopBoost(false);
    EXPECT_EQ(a.seen,
              (Seen{"machine=25", "workerSpeed=0", "customerSpeed=0", "machine=25", "workerSpeed=0", "customerSpeed=0"}));
    EXPECT_EQ(SavedRecord(), UpgradesRecord(0, 0, 25, 0, {0, 2, 3}));
}

// What was bought comes back in the next game; the boost does not.
TEST_F(UpgradesTest, PurchasesAreLoadedInTheNextGameWithoutTheBoost) {
    ShopEvents::ShopDataLoaded();
    ShopEvents::ShopBoost(true);
    Buy(1);
    Buy(3);
    StartShop();
    Announcements a;
    ShopEvents::ShopDataLoaded();
    EXPECT_EQ(a.onSale, Offers({0, 2}));
    EXPECT_EQ(a.seen, (Seen{"customers=0", "workers=0", "machine=25", "workerSpeed=25"}));
    EXPECT_FALSE(manager->IsBoosted());
}

// A record that names offers the shop no longer has, or holds amounts below
// 0, keeps the screen and the machines working: those indexes are skipped
// and the amounts read as 0, each with a warning.
TEST_F(UpgradesTest, ADamagedRecordSkipsLostOffersAndNegativeAmounts) {
    DataUtility::Save(DataKey::UPGRADES, UpgradesRecord(-2, 1, -150.0f, 25.0f, {3, 7, -1, 0}));
    StartShop();
    Announcements a;
    ShopEvents::ShopDataLoaded();
    EXPECT_EQ(a.onSale, Offers({3, 0}));
    EXPECT_EQ(a.seen, (Seen{"customers=0", "workers=1", "machine=0", "workerSpeed=25"}));
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 4)
        << ::testing::PrintToString(log().Texts(engine::LogLevel::Warning));
}

// Clearing forgets every purchase and the key, and announces nothing.
TEST_F(UpgradesTest, ClearingDeletesTheRecord) {
    ShopEvents::ShopDataLoaded();
    Buy(0);
    ASSERT_TRUE(DataUtility::Exists(DataKey::UPGRADES));
    Announcements a;
    manager->ClearShopUpgradeData();
    EXPECT_FALSE(DataUtility::Exists(DataKey::UPGRADES));
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(manager->TotalAdditionalCustomers(), 0);
    EXPECT_TRUE(manager->GetActiveUpgrades().empty());
}
