// The road's content: every machine of both shops sends the player to more
// than one cargo level, every cargo level the game has is on some machine's
// list (so no kind of level is built and never played), and every VIP job
// names a level of the game.
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "framework/data/ShopMachineSettings.h"
#include "shop/managers/ShopInfoSettings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using MachineSettings = Shop::Products::Base::ShopMachineSettings;

namespace {

class ShopLevelLists : public ::testing::Test {
protected:
    ShopLevelLists() {
        _previous = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(SHOP_TEST_CONTENT);
    }
    ~ShopLevelLists() override { engine::Resources::SetContentRoot(_previous); }
    testing_support::TestWorld tw;

private:
    std::string _previous;
};

TEST_F(ShopLevelLists, EveryMachinePlaysSeveralLevelsAndTogetherTheyPlayEveryCargoLevel) {
    std::set<std::string> listed;
    for (const char* shop : {"Settings/Shop/Shop_01_Info", "Settings/Shop/Shop_02_Info"}) {
        auto info = engine::Resources::Load<ShopInfoSettings>(shop);
        ASSERT_TRUE(info) << shop;
        for (const auto& job : info->vipCustomerSettings) {
            ASSERT_TRUE(job) << shop;
            EXPECT_FALSE(job->level.empty()) << shop << ": a VIP job without a level";
            EXPECT_TRUE(engine::ProjectSettings::HasScene(job->level)) << shop << ": " << job->level;
        }
    }
    for (const char* id : {"Gravel", "Planks", "Bricks", "Beams"}) {
        auto machine = engine::Resources::Load<MachineSettings>(std::string("Settings/Shop/Machine_") + id);
        ASSERT_TRUE(machine) << id;
        EXPECT_GE(machine->levels.size(), 2u) << id << " sends every refill to the same level";
        for (const std::string& level : machine->levels) {
            EXPECT_TRUE(engine::ProjectSettings::HasScene(level)) << id << ": " << level;
            listed.insert(level);
        }
    }
    // The catalogue's cargo levels, less the tutorial and the trip test's copy.
    for (const std::string& scene : engine::ProjectSettings::scenes())
        if (scene.rfind("Level_", 0) == 0 && scene != "Level_Tutorial" && scene != "Level_Test")
            EXPECT_TRUE(listed.count(scene)) << scene << " is on no machine's list";
}

}  // namespace
