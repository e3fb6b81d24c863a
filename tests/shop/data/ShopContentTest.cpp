/*
 * Loads the shop's real settings assets by path and checks that they agree with each other: the
 * levels they name are in the scene catalogue, the opening money covers the first machine, and the
 * VIP list copes with any index tried here. The fixture points the content root at the folder
 * named by CARGOSHOP_CONTENT and puts the old root back afterwards, since the root is shared by
 * the whole process.
 */
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/managers/ShopInfoSettings.h"
#include "framework/data/ShopMachineSettings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using MachineSettings = Shop::Products::Base::ShopMachineSettings;

namespace {

// The game's own shop settings, read from the real content folder.
class ShopContentTest : public ::testing::Test {
protected:
    ShopContentTest() {
        _previous = engine::Resources::ContentRoot();
        // Without the variable the root stays as it was, so the assets must then be reachable from
        // there.
        if (const char* root = std::getenv("CARGOSHOP_CONTENT")) engine::Resources::SetContentRoot(root);
    }
    ~ShopContentTest() override {
        engine::Resources::SetContentRoot(_previous);
    }
    testing_support::TestWorld tw;
    std::string _previous;
};

}  // namespace

TEST_F(ShopContentTest, EveryShopAssetLoadsCleanlyAndNamesCatalogueScenes) {
    for (const char* id : {"Gravel", "Planks", "Bricks", "Beams"}) {
        auto machine = engine::Resources::Load<MachineSettings>(std::string("Settings/Shop/Machine_") + id);
        ASSERT_TRUE(machine) << id;
        EXPECT_EQ(machine->machineID, id);
        EXPECT_GE(machine->containerCapacity, 1);
        ASSERT_FALSE(machine->levels.empty()) << id;
        for (const std::string& level : machine->levels) EXPECT_TRUE(engine::ProjectSettings::HasScene(level)) << level;
    }
    for (const char* shop : {"Settings/Shop/Shop_01_Info", "Settings/Shop/Shop_02_Info"}) {
        auto info = engine::Resources::Load<ShopInfoSettings>(shop);
        ASSERT_TRUE(info) << shop;
        EXPECT_FALSE(info->vipCustomerSettings.empty());
        for (const auto& job : info->vipCustomerSettings) {
            ASSERT_TRUE(job);
            EXPECT_TRUE(engine::ProjectSettings::HasScene(job->level)) << job->level;
        }
        EXPECT_EQ(info->upgrades.size(), 4u);
        for (const auto& offer : info->upgrades) EXPECT_TRUE(offer.settings);
    }
    // The count covers every load above it, so it has to come last: an asset that loads but logs a
    // warning still fails the test.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0)
        << ::testing::PrintToString(tw.log().Texts(engine::LogLevel::Warning));
}

TEST_F(ShopContentTest, AFreshPlayerCanPayForTheFirstMachine) {
    auto onboarding = engine::Resources::Load<ShopInfoSettings>("Settings/Shop/Shop_01_Info");
    auto first = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel");
    ASSERT_TRUE(onboarding && first);
    EXPECT_TRUE(onboarding->isForOnboarding);
    EXPECT_GE(onboarding->startingMoney, first->unlockCost);
}

TEST_F(ShopContentTest, VIPJobsComeRoundAgainAndAShopWithoutSettingsRunsOnDefaults) {
    auto info = engine::Resources::Load<ShopInfoSettings>("Settings/Shop/Shop_01_Info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetVIPSettings(0), info->vipCustomerSettings[0].get());
    // The list holds two jobs, so index 3 comes round to 3 - 2 = 1, the second job, and a warning
    // is logged.
    EXPECT_EQ(info->GetVIPSettings(3), info->vipCustomerSettings[1].get());  // a saved index past the list
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "past the 2 jobs"));
    ShopInfoSettings empty;
    EXPECT_EQ(empty.GetVIPSettings(0), nullptr);
    EXPECT_EQ(empty.GetRandomVIPSettings(), nullptr);

    // Nothing here places a manager in the world, so the first Instance() call has to make one and
    // the second must return that same object.
    Shop::Managers::ShopInfoManager* manager = Shop::Managers::ShopInfoManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->gameObject().name, "ShopInfoManager");
    EXPECT_EQ(Shop::Managers::ShopInfoManager::Instance(), manager);
    ASSERT_TRUE(manager->Info());
    // With no settings assigned, Info() is still usable and gives the default opening money of 7.
    EXPECT_EQ(manager->Info()->StartingMoney(), 7);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "No ShopInfoSettings assigned"));
}
