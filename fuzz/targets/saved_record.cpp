// A stored record read back as each record type the game saves.
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "framework/data/DataUtility.h"
#include "fuzz/FuzzTarget.h"

using namespace Brackwell::Manager::Data::Types;
using Brackwell::Utilities::Data::DataUtility;

FUZZ_TARGET(saved_record) {
    engine::SaveStore::SetSaveDirectory(engine::SaveStore::kInMemory);
    engine::World world;
    engine::SaveStore& store = engine::SaveStore::Get();
    std::string_view text = fuzz::Text(data, size);
    for (const char* key : {"Progress", "Money", "Shop_A", "Shop_VIP", "Upgrades", "Intro"}) store.Save(key, text);
    DataUtility::Load("Progress", ProgressionData());
    DataUtility::Load("Money", MoneyData());
    DataUtility::Load("Shop_A", ShopMachineData());
    DataUtility::Load("Shop_VIP", ShopCustomerVIPData());
    ShopUpgradesData upgrades = DataUtility::Load("Upgrades", ShopUpgradesData());
    DataUtility::Load("Intro", false);
    // What was read is saved again and must read back.
    DataUtility::Save("Upgrades", upgrades);
    DataUtility::Load("Upgrades", ShopUpgradesData());
    return 0;
}
