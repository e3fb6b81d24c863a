/*
 * Gives each shop test its own save folder, the test content root and a fresh world, and helpers
 * to make machine settings and to read or write their records directly on disk. The save directory
 * and content root are process-wide, so the destructor resets both. Machine settings are owned
 * here and outlive the world, whose objects may still point at them while it is torn down.
 */
#pragma once
#include "engine/core/Application.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "framework/data/DataUtility.h"
#include "framework/events/LevelEvents.h"
#include "shop/managers/ShopDataManager.h"
#include "framework/data/ShopMachineSettings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace shop_tests {

using MachineSettings = Shop::Products::Base::ShopMachineSettings;
using MachineRecord = Brackwell::Manager::Data::Types::ShopMachineData;
using Shop::Managers::ShopDataManager;

// The shop's test content, a save folder of its own and a world, per test.
class ShopFixture : public ::testing::Test {
protected:
    ShopFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cargoshop-shop-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a
        // null.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        _saveFolder = mkdtemp(buffer.data());
        engine::SaveStore::SetSaveDirectory(_saveFolder);
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(SHOP_TEST_CONTENT);
        // The world comes last, so anything it loads or saves already uses the folders set above.
        tw = std::make_unique<testing_support::TestWorld>();
    }
    ~ShopFixture() override {
        tw.reset();
        engine::Resources::SetContentRoot(_previousRoot);
        engine::SaveStore::SetSaveDirectory({});
        // The error code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_saveFolder, ec);
    }

    // A machine made in code, with the defaults of a new asset.
    MachineSettings& NewMachine(const std::string& id, std::vector<std::string> levels = {"Level_A"}) {
        // Each machine has its own allocation, so references handed out earlier stay valid when
        // the vector grows.
        auto& m = *_machines.emplace_back(std::make_unique<MachineSettings>());
        m.name = id;
        m.machineID = id;
        m.levels = std::move(levels);
        return m;
    }
    static MachineRecord Saved(const MachineSettings& m) {
        // Tests never save a record of three -1 values, so getting one back means that nothing is
        // stored under the key.
        return Brackwell::Utilities::Data::DataUtility::Load(m.SaveKey(), MachineRecord(-1, -1, -1));
    }
    static void Save(const MachineSettings& m, const MachineRecord& r) {
        Brackwell::Utilities::Data::DataUtility::Save(m.SaveKey(), r);
    }
    ShopDataManager& Data() { return *ShopDataManager::Instance(); }
    testing_support::LogCapture& log() { return tw->log(); }

    std::unique_ptr<testing_support::TestWorld> tw;

private:
    std::filesystem::path _saveFolder;
    std::string _previousRoot;
    std::vector<std::unique_ptr<MachineSettings>> _machines;
};

}  // namespace shop_tests
